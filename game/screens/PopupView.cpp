/*
 * Drives two native pop-ups on separate paths. The rating one is scheduled by start, and ShowRNow
 * checks the stored flags before it opens; the no-internet message comes from update, which polls
 * the network until it has shown the message once. Answers arrive through subscriptions held
 * between onEnable and onDisable, and are only logged.
 */
#include "game/screens/PopupView.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/services/popups/NativePopups.h"
#include "engine/store/ProgressStore.h"
#include "game/analytics/GoogleAnalytics.h"

namespace pd {

ProcessStatic<bool> PopupView::internet{true};

namespace {

// The English sentence itself is the lookup term, so rewording a text also changes what is looked
// up.
std::string tr(const std::string& term) { return Engine::current().localization().translate(term); }

}  // namespace

void PopupView::onEnable() {
    // The handlers capture nothing, so they hold no pointer to this component. Results not named
    // here are ignored.
    rate_ = NativePopups::rateCompleted().subscribe([](PopupResult result) {
        if (result == PopupResult::Rated) Log::info("Rate Button pressed");
        else if (result == PopupResult::Remind) Log::info("Remind Button pressed");
        else if (result == PopupResult::Declined) Log::info("Declined Button pressed");
    });
    dialog_ = NativePopups::dialogCompleted().subscribe([](PopupResult result) {
        if (result == PopupResult::Yes) Log::info("Yes button pressed");
        else if (result == PopupResult::No) Log::info("No button pressed");
    });
    message_ = NativePopups::messageCompleted().subscribe([](PopupResult result) {
        if (result == PopupResult::Ok) Log::info("Ok button Clicked");
    });
}

void PopupView::onDisable() {
    rate_.reset();
    dialog_.reset();
    message_.reset();
}

void PopupView::start() { invoke(&PopupView::ShowRNow, 2.0f); }

void PopupView::ShowRNow() {
    ProgressStore& store = Engine::current().store();
    // Both flags are read when the delay ends, so a change made during it counts. Calling
    // OnRatePopUp directly skips this check.
    if (store.getInt("POP") == 1 && store.getInt("MGRU") == 0) OnRatePopUp();
}

std::string PopupView::storePageLink() {
    Engine& engine = Engine::current();
    const std::string& package = engine.platform().packageIdentifier;
    if (engine.store().getInt("AmazonAds") == 1) return "amzn://apps/android?p=" + package;
    return "https://play.google.com/store/apps/details?id=" + package;
}

void PopupView::OnRatePopUp() {
    RatePopupTexts texts;
    texts.title = tr("Like this game?");
    texts.message = tr("Please take a moment to rate it. Thanks for your support!");
    texts.rateButton = tr("Rate Now");
    texts.laterButton = tr("Later");
    texts.link = storePageLink();
    NativePopups::showRatePopup(texts);
    logScreenView("RUR");
}

void PopupView::OnMessagePopUp() {
    NativePopups::showMessage(tr("No Internet!"), tr("Please connect to internet and try again."), tr("Retry"));
}

void PopupView::update() {
    // Once the flag is false the network is no longer asked, and losing the connection a second
    // time shows nothing.
    if (!internet || Engine::current().platform().networkReachable()) return;
    OnMessagePopUp();
    internet = false;
}

PD_REFLECT(PopupView) {
    r.method("OnRatePopUp", &PopupView::OnRatePopUp)
        .method("OnMessagePopUp", &PopupView::OnMessagePopUp)
        .method("ShowRNow", &PopupView::ShowRNow);
}

}  // namespace pd
