/*
 * Loads, shows and replaces the game's banner, interstitial, rewarded, rewarded interstitial and
 * app-open ads through one driver object that outlives scene changes. start() requests the
 * full-screen ads ahead of need, and showing one leads to a request for its successor. Results of
 * the load calls are moved to the main thread before they touch the driver's fields. The AppIsOpen
 * flag ties the parts together: showing one of the game's own full-screen ads raises it, a timed
 * routine lowers it, and onApplicationPause() shows no app-open ad while it is up.
 */
#include "game/ads/AdmobScript.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/services/ads/MobileAds.h"
#include "game/ads/AddIds.h"
#include "game/ads/AdSceneQueries.h"
#include "game/ads/DeviceTypeChecker.h"

namespace pd {

Ref<AdmobScript> AdmobScript::instance;
// Static, so it outlasts any one driver; awake() therefore has to reset it.
ProcessStatic<bool> AdmobScript::isShowingAd{false};

namespace {

// How long after one of the game's own full-screen ads no app-open ad shows.
constexpr double kAppIsOpenSeconds = 2.0;

// The targeting keyword of every full-screen request.
constexpr const char* kRequestKeyword = "police-game";

// The in-house stand-ins that replace failed banners.
constexpr const char* kInHouseBanner = "Ban(Clone)";
constexpr const char* kInHousePanels = "Inhouse_Ads(Clone)";
constexpr const char* kInHousePanelHolder = "2";

// A callback for the client's worker thread: it only queues the handler for
// the main thread, where it runs on the live driver. It captures plain
// values only, because engine handles are not safe to copy off the main
// thread.
template <class... Args>
auto onMainThread(void (AdmobScript::*handler)(const Args&...)) {
    // The arguments are copied into the queued step, so a handler may run after the client's own
    // objects are gone. The driver is looked up when the step runs, not when it is queued; if it
    // has been destroyed by then, the step does nothing.
    return [handler](const Args&... args) {
        ads::MobileAdsEventExecutor::executeInUpdate([handler, args...] {
            if (AdmobScript* driver = AdmobScript::instance.get()) (driver->*handler)(args...);
        });
    };
}

// Overload for handlers without arguments; being no template, it is preferred over the one above.
auto onMainThread(void (AdmobScript::*handler)()) {
    return [handler] {
        ads::MobileAdsEventExecutor::executeInUpdate([handler] {
            if (AdmobScript* driver = AdmobScript::instance.get()) (driver->*handler)();
        });
    };
}

// The driver's handler as a guarded listener: it runs on the main thread,
// on this driver, while it lives.
template <class... Args>
void listen(ads::AdEvent<Args...>& event, AdmobScript& driver, void (AdmobScript::*handler)(const Args&...)) {
    // The lambda holds a bare reference to the driver. Passing the driver to add() as well is what
    // ties the listener to its life, so that argument must stay.
    event.add(driver, [&driver, handler](const Args&... args) { (driver.*handler)(args...); });
}

// Raises one of the driver's hooks on the main thread, whatever the event carried.
template <class... Args>
void listen(ads::AdEvent<Args...>& event, AdmobScript& driver, SceneEvent AdmobScript::*hook) {
    // Accepts any argument list and drops it, so one hook type can serve events with different
    // payloads.
    event.add(driver, [&driver, hook](const Args&...) { (driver.*hook).invoke(); });
}

// Used by callbacks that have no work to do: it queues a step that changes nothing.
void emptyStep() {
    ads::MobileAdsEventExecutor::executeInUpdate([] {});
}

}  // namespace

// --- Creation and start-up. ---

void AdmobScript::awake() {
    // A second driver removes its whole object and returns before touching the shared state, so
    // the first one keeps its loaded ads and its isShowingAd value.
    if (instance && instance.get() != this) {
        Engine::current().destroy(gameObject());
        return;
    }
    Engine::current().dontDestroyOnLoad(gameObject());
    instance = this;
    // A new run's driver has nothing on screen, whatever an earlier run left.
    isShowingAd = false;
}

void AdmobScript::start() {
    // The configuration is set before initialize(), so it is in place when the client starts. The
    // loads that follow do not wait for the completion callback, which does nothing. Banners are
    // not requested here; they wait for an explicit call.
    ads::MobileAds::setiOSAppPauseOnBackground(true);
    ads::RequestConfiguration configuration;
    configuration.testDeviceIds = {"SIMULATOR"};
    configuration.tagForChildDirectedTreatment = ads::ChildDirectedTag::Unspecified;
    ads::MobileAds::setRequestConfiguration(configuration);
    ads::MobileAds::initialize(&AdmobScript::HandleInitCompleteAction);
    RequestAndLoadInterstitialAd();
    RequestAndLoadRewardedAd();
    RequestAndLoadRewardedInterstitialAd();
    LoadAd();
}

void AdmobScript::HandleInitCompleteAction(const ads::InitializationStatus&) { emptyStep(); }

// Shared by the interstitial, rewarded and rewarded interstitial loads. Banner and app-open loads
// pass an empty request without the keyword.
ads::AdRequest AdmobScript::CreateAdRequest() const { return ads::AdRequest{{kRequestKeyword}}; }

// --- Banners. ---

void AdmobScript::RequestBanner() {
    // Mode 1 builds a smart banner and mode 2 a fixed size chosen by device type. Any other mode
    // builds nothing: an existing view is loaded again, and without one there is nothing to do.
    int mode = adscene::flag("banner");
    if (mode == 1) {
        // The old view is destroyed explicitly before its pointer is replaced, rather than relying
        // on the pointer's release to take it down. RequestPanelBanner() keeps the same order.
        if (bannerView) bannerView->destroy();
        bannerView = std::make_shared<ads::BannerView>(AddIds::AdmobBannerId, ads::AdSize::smartBanner(),
                                                       ads::AdPosition::Top);
    } else if (mode == 2) {
        bool phone = DeviceTypeChecker::GetDeviceType() == ENUM_Device_Type::Phone;
        if (bannerView) bannerView->destroy();
        bannerView = std::make_shared<ads::BannerView>(
            AddIds::AdmobBannerId, phone ? ads::AdSize::banner() : ads::AdSize::fullBanner(), ads::AdPosition::Top);
    } else if (!bannerView) {
        // Everything below dereferences bannerView, so this exit must stay ahead of it.
        return;
    }
    // Attached on every request: a view asked for again runs each handler once more.
    listen(bannerView->onBannerAdLoaded, *this, &AdmobScript::HandleOnAdLoaded);
    listen(bannerView->onBannerAdLoadFailed, *this, &AdmobScript::HandleOnAdFailedToLoad);
    listen(bannerView->onAdFullScreenContentOpened, *this, &AdmobScript::HandleOnAdOpened);
    listen(bannerView->onAdFullScreenContentClosed, *this, &AdmobScript::HandleOnAdClosed);
    bannerView->loadAd(ads::AdRequest{});
}

void AdmobScript::RequestPanelBanner() {
    // Unlike RequestBanner(), this reads no mode flag and builds a new view on every call, so each
    // view gets its listeners once. Phones get the standard medium rectangle, other devices a
    // custom 360 by 300 size.
    bool phone = DeviceTypeChecker::GetDeviceType() == ENUM_Device_Type::Phone;
    ads::AdSize size = phone ? ads::AdSize::mediumRectangle() : ads::AdSize{360, 300, false};
    if (NativebannerView) NativebannerView->destroy();
    NativebannerView = std::make_shared<ads::BannerView>(AddIds::AdmobNativeBannerId, size, ads::AdPosition::BottomLeft);
    listen(NativebannerView->onBannerAdLoaded, *this, &AdmobScript::NativebannerViewHandleOnAdLoaded);
    listen(NativebannerView->onBannerAdLoadFailed, *this, &AdmobScript::NativebannerViewHandleOnAdFailedToLoad);
    listen(NativebannerView->onAdFullScreenContentOpened, *this, &AdmobScript::NativebannerViewHandleOnAdOpened);
    listen(NativebannerView->onAdFullScreenContentClosed, *this, &AdmobScript::NativebannerViewHandleOnAdClosed);
    NativebannerView->loadAd(ads::AdRequest{});
}

void AdmobScript::Hidee() {
    if (bannerView) bannerView->hide();
    adscene::setChildActive(kInHouseBanner, 0, false);
}

void AdmobScript::NBHidee() {
    if (NativebannerView) NativebannerView->hide();
    if (adscene::find(kInHousePanels)) adscene::setChildActive(kInHousePanelHolder, 2, false);
}

void AdmobScript::HandleOnAdLoaded() { Log::info("HandleAdLoaded event received"); }

void AdmobScript::HandleOnAdFailedToLoad(const ads::AdError&) {
    if (instance) instance->Hidee();
    adscene::setChildActive(kInHouseBanner, 0, true);
}

void AdmobScript::HandleOnAdOpened() { Log::info("HandleAdOpened event received"); }

void AdmobScript::HandleOnAdClosed() { Log::info("HandleAdClosed event received"); }

void AdmobScript::NativebannerViewHandleOnAdLoaded() { Log::info("HandleAdLoaded event received"); }

void AdmobScript::NativebannerViewHandleOnAdFailedToLoad(const ads::AdError&) {
    if (instance) instance->NBHidee();
    if (adscene::find(kInHousePanels) && adscene::flag("PBFO") == 1)
        adscene::setChildActive(kInHousePanelHolder, 2, true);
}

void AdmobScript::NativebannerViewHandleOnAdOpened() { Log::info("HandleAdOpened event received"); }

void AdmobScript::NativebannerViewHandleOnAdClosed() { Log::info("HandleAdClosed event received"); }

// --- Interstitial, rewarded and rewarded interstitial ads. ---

void AdmobScript::RequestAndLoadInterstitialAd() {
    // Each request makes a new ad object and lets go of the previous one, so the listeners are
    // attached once per object. They are attached before loadAd() so that an early result is not
    // missed.
    interstitialAd = std::make_shared<ads::InterstitialAd>(AddIds::AdmobInterstitialId);
    listen(interstitialAd->onAdLoaded, *this, &AdmobScript::OnAdLoadedEvent);
    listen(interstitialAd->onAdFailedToLoad, *this, &AdmobScript::OnAdFailedToLoadEvent);
    listen(interstitialAd->onAdOpening, *this, &AdmobScript::OnAdOpeningEvent);
    listen(interstitialAd->onAdClosed, *this, &AdmobScript::OnAdClosedEvent);
    interstitialAd->loadAd(CreateAdRequest());
}

void AdmobScript::RequestAndLoadRewardedAd() {
    rewardedAd = std::make_shared<ads::RewardedAd>(AddIds::AdmobRVId);
    // These hooks are shared with the interstitial, and the event's payload is dropped, so a
    // hook's subscriber cannot tell which kind of ad raised it.
    listen(rewardedAd->onAdLoaded, *this, &AdmobScript::OnAdLoadedEvent);
    listen(rewardedAd->onAdFailedToLoad, *this, &AdmobScript::OnAdFailedToLoadEvent);
    listen(rewardedAd->onAdOpening, *this, &AdmobScript::OnAdOpeningEvent);
    listen(rewardedAd->onAdFailedToShow, *this, &AdmobScript::OnAdFailedToShowEvent);
    listen(rewardedAd->onAdClosed, *this, &AdmobScript::OnAdClosedEvent);
    // Earning the reward only raises the hook; the driver grants nothing itself.
    listen(rewardedAd->onUserEarnedReward, *this, &AdmobScript::OnUserEarnedRewardEvent);
    rewardedAd->loadAd(CreateAdRequest());
}

// The title has no rewarded-interstitial unit (every load fails); testers
// name one in the settings to try the path.
std::string AdmobScript::rewardedInterstitialUnit() {
    // The second argument is the fallback used when the setting is absent.
    return Engine::current().settings().getString("ads.rewardedInterstitialUnit", AddIds::AdmobRVInt);
}

void AdmobScript::RequestAndLoadRewardedInterstitialAd() {
    // The load is asynchronous and leaves the field as it is until a result arrives. A failed load
    // does not clear an ad that is already held.
    ads::RewardedInterstitialAd::load(
        rewardedInterstitialUnit(), CreateAdRequest(),
        [](std::shared_ptr<ads::RewardedInterstitialAd> ad, const ads::AdError* error) {
            // Both tests are needed: StoreRewardedInterstitialAd() uses the ad without checking it
            // for null.
            if (error || !ad) {
                emptyStep();
                return;
            }
            // The field is the main thread's: the ad is stored there.
            ads::MobileAdsEventExecutor::executeInUpdate([ad] {
                // The captured shared pointer keeps the ad alive while it waits in the queue. If
                // no driver is left when the step runs, the ad is simply released.
                if (AdmobScript* driver = AdmobScript::instance.get()) driver->StoreRewardedInterstitialAd(ad);
            });
        });
}

// The rewarded interstitial's field is the main thread's; its events come
// from the ad service's thread and must be moved over first.
void AdmobScript::checkMainThread(const char* step) {
    // Reports the mistake but does not stop the caller, which goes on to change the field.
    if (!Engine::current().isMainThread())
        Log::error(std::string("AdmobScript: ") + step + " ran off the main thread; post it through the executor.");
}

void AdmobScript::StoreRewardedInterstitialAd(std::shared_ptr<ads::RewardedInterstitialAd> ad) {
    checkMainThread("StoreRewardedInterstitialAd");
    // The pointer is moved from here, so the lines below must go through the member and not the
    // parameter.
    rewardedInterstitialAd = std::move(ad);
    // Added without an owner, because this listener touches no driver state.
    rewardedInterstitialAd->onAdDidPresentFullScreenContent.add([] { emptyStep(); });
    listen(rewardedInterstitialAd->onAdDidDismissFullScreenContent, *this, &AdmobScript::ForgetRewardedInterstitialAd);
    // A lambda is used because the event delivers an error while ForgetRewardedInterstitialAd()
    // takes no argument. Failing to present is treated just like being dismissed: the ad is given
    // up.
    rewardedInterstitialAd->onAdFailedToPresentFullScreenContent.add(
        *this, [this](const ads::AdError&) { ForgetRewardedInterstitialAd(); });
}

void AdmobScript::ForgetRewardedInterstitialAd() {
    // With the field empty, the next ShowRewardedInterstitialAd() starts a load instead of showing
    // an ad that has been used.
    checkMainThread("ForgetRewardedInterstitialAd");
    rewardedInterstitialAd.reset();
}

void AdmobScript::showInterstitial() {
    if (interstitialAd && interstitialAd->isLoaded()) {
        // Raised before show(), because the ad can send the game to the background; the resume
        // that follows must already find the flag set, or an app-open ad would come on top.
        adscene::setFlag("AppIsOpen", 1);
        interstitialAd->show();
        // Has to come after show(), since it replaces interstitialAd with a new object that has
        // not loaded yet.
        RequestAndLoadInterstitialAd();
    } else {
        // No interstitial is ready, so a rewarded ad is tried in its place, and loads are
        // requested for all three kinds to have something for the next call.
        adscene::setFlag("AppIsOpen", 1);
        ShowRewardBasedVideo();
        RequestAndLoadInterstitialAd();
        RequestAndLoadRewardedAd();
        RequestAndLoadRewardedInterstitialAd();
    }
    // Reached from both branches, so the flag raised above is lowered again even when no ad could
    // be shown.
    startRoutine(CloseAppOpenWindow());
}

void AdmobScript::ShowRewardBasedVideo() {
    if (rewardedAd) {
        adscene::setFlag("AppIsOpen", 1);
        // Show first, reload second: the reload puts a new object into rewardedAd, and the other
        // order would show that one.
        rewardedAd->show();
        RequestAndLoadRewardedAd();
        startRoutine(CloseAppOpenWindow());
        return;
    }
    // Without a rewarded ad object, the rewarded interstitial is tried, and both kinds are then
    // requested again.
    ShowRewardedInterstitialAd();
    RequestAndLoadRewardedInterstitialAd();
    RequestAndLoadRewardedAd();
}

void AdmobScript::ShowRewardedInterstitialAd() {
    // With nothing held, this call shows no ad and only starts a load. The flag stays untouched,
    // so app-open ads are not held back for an ad that never appeared.
    if (!rewardedInterstitialAd) {
        RequestAndLoadRewardedInterstitialAd();
        return;
    }
    adscene::setFlag("AppIsOpen", 1);
    // The reward is granted by the screen that asked; watching it only starts another load.
    rewardedInterstitialAd->show(
        [reload = onMainThread(&AdmobScript::RequestAndLoadRewardedInterstitialAd)](const ads::Reward&) { reload(); });
    // Unlike the rewarded reload, this does not replace the field at once; the shown ad stays
    // there until it is dismissed, fails to present, or a loaded successor is stored.
    RequestAndLoadRewardedInterstitialAd();
    startRoutine(CloseAppOpenWindow());
}

// Allows app-open ads again, since onApplicationPause() lets them through only when this flag is
// 0.
void AdmobScript::Changeit() { adscene::setFlag("AppIsOpen", 0); }

// The window is two seconds on the clock: a pause menu's time scale of 0.001
// must not stretch it to half an hour.
Routine AdmobScript::CloseAppOpenWindow() {
    // The deadline is fixed when the routine starts: begun at 10.0 on the unscaled clock, it
    // lowers the flag at the first check at or after 12.0.
    const double due = Engine::current().time().unscaledTime() + kAppIsOpenSeconds;
    co_await until([due] { return Engine::current().time().unscaledTime() >= due; });
    Changeit();
}

void AdmobScript::OpenAdInspector() {
    ads::MobileAds::openAdInspector([](const ads::AdError* error) {
        (void)error;  // closed or failed, nothing follows from it
        emptyStep();
    });
}

// --- App-open ads. ---

void AdmobScript::LoadAd() {
    // There are three outcomes: an error is logged, an ad is stored, and a call with neither does
    // nothing. A failed load is not retried here.
    ads::AppOpenAd::load(AddIds::AdmobAOId, ads::ScreenOrientation::LandscapeLeft, ads::AdRequest{},
                         [](std::shared_ptr<ads::AppOpenAd> ad, const ads::AdError* error) {
                             // The error is reached through a pointer that belongs to the caller,
                             // so it is copied into the queued step before this callback returns.
                             if (error) onMainThread(&AdmobScript::LogAppOpenLoadFailure)(*error);
                             else if (ad)
                                 ads::MobileAdsEventExecutor::executeInUpdate([ad] {
                                     if (AdmobScript* driver = AdmobScript::instance.get()) driver->StoreAppOpenAd(ad);
                                 });
                         });
}

void AdmobScript::LogAppOpenLoadFailure(const ads::AdError& error) {
    Log::info("Failed to load the ad. (reason: " + error.message + ")");
}

// Replaces whatever ad was held. Listeners are not attached here but in ShowAOAd(), so an ad that
// is never shown carries none.
void AdmobScript::StoreAppOpenAd(std::shared_ptr<ads::AppOpenAd> ad) { AppIsOpenAd = std::move(ad); }

void AdmobScript::ShowAOAd() {
    // Does nothing when no ad has been stored yet or one is already on screen. It does not start a
    // load in that case.
    if (!AppIsOpenAd || isShowingAd) return;
    listen(AppIsOpenAd->onAdDidDismissFullScreenContent, *this, &AdmobScript::HandleAdDidDismissFullScreenContent);
    listen(AppIsOpenAd->onAdFailedToPresentFullScreenContent, *this, &AdmobScript::HandleAdFailedToPresentFullScreenContent);
    listen(AppIsOpenAd->onAdDidPresentFullScreenContent, *this, &AdmobScript::HandleAdDidPresentFullScreenContent);
    listen(AppIsOpenAd->onAdDidRecordImpression, *this, &AdmobScript::HandleAdDidRecordImpression);
    listen(AppIsOpenAd->onPaidEvent, *this, &AdmobScript::HandlePaidEvent);
    // The listeners above come first so that the outcome of show() finds them in place; they are
    // what releases the used ad and requests the next.
    AppIsOpenAd->show();
}

void AdmobScript::ShowAdIfAvailable() {
    // Takes the interstitial path with its rewarded fallback, not the app-open ad. It acts on the
    // registered driver and does nothing when there is none.
    if (instance) instance->showInterstitial();
}

void AdmobScript::onApplicationPause(bool paused) {
    // Only the return to the game matters. On that return an app-open ad is offered unless one of
    // the game's own full-screen ads has raised the flag and its window is still open.
    if (paused) return;
    if (adscene::flag("AppIsOpen") != 0) return;
    ShowAOAd();
}

void AdmobScript::HandleAdDidDismissFullScreenContent() {
    Log::info("Closed app open ad");
    // A shown ad is used up, so it is dropped before the next load. Clearing isShowingAd lets
    // ShowAOAd() work again once the new ad has been stored.
    AppIsOpenAd.reset();
    isShowingAd = false;
    LoadAd();
}

void AdmobScript::HandleAdFailedToPresentFullScreenContent(const ads::AdError& error) {
    Log::info("Failed to present the ad (reason: " + error.message + ")");
    // Drops the ad and asks for another, as after a dismissal. isShowingAd is left alone because
    // it is the present handler that sets it.
    AppIsOpenAd.reset();
    LoadAd();
}

void AdmobScript::HandleAdDidPresentFullScreenContent() {
    Log::info("Displayed app open ad");
    // Set when the ad is really on screen rather than when show() is called; from here until the
    // dismissal ShowAOAd() refuses a second one.
    isShowingAd = true;
}

void AdmobScript::HandleAdDidRecordImpression() { Log::info("Recorded ad impression"); }

// The amount is logged in micros, millionths of the currency unit: 1500000 means 1.5.
void AdmobScript::HandlePaidEvent(const ads::AdValue& value) {
    // The line has no closing parenthesis; log readers match it as it stands.
    Log::info("Received paid event. (currency: " + value.currencyCode + ", value: " +
              std::to_string(value.valueMicros));
}

// The names are strings of their own, so renaming a member does not rename what is looked up here.
// The ad objects are exposed through their has... accessors, not as pointers, and the event
// handlers are left out.
PD_REFLECT(AdmobScript) {
    r.property("bannerView", &AdmobScript::hasBannerView)
        .property("NativebannerView", &AdmobScript::hasNativebannerView)
        .property("interstitialAd", &AdmobScript::hasInterstitialAd)
        .property("rewardedAd", &AdmobScript::hasRewardedAd)
        .property("rewardedInterstitialAd", &AdmobScript::hasRewardedInterstitialAd)
        .property("AppIsOpenAd", &AdmobScript::hasAppIsOpenAd)
        .property("isShowingAd", &AdmobScript::showingAppOpenAd)
        .property("IsAdAvailable", &AdmobScript::IsAdAvailable)
        .method("RequestBanner", &AdmobScript::RequestBanner)
        .method("RequestPanelBanner", &AdmobScript::RequestPanelBanner)
        .method("Hidee", &AdmobScript::Hidee)
        .method("NBHidee", &AdmobScript::NBHidee)
        .method("RequestAndLoadInterstitialAd", &AdmobScript::RequestAndLoadInterstitialAd)
        .method("RequestAndLoadRewardedAd", &AdmobScript::RequestAndLoadRewardedAd)
        .method("RequestAndLoadRewardedInterstitialAd", &AdmobScript::RequestAndLoadRewardedInterstitialAd)
        .method("showInterstitial", &AdmobScript::showInterstitial)
        .method("ShowRewardBasedVideo", &AdmobScript::ShowRewardBasedVideo)
        .method("ShowRewardedInterstitialAd", &AdmobScript::ShowRewardedInterstitialAd)
        .method("Changeit", &AdmobScript::Changeit)
        .method("OpenAdInspector", &AdmobScript::OpenAdInspector)
        .method("LoadAd", &AdmobScript::LoadAd)
        .method("ShowAOAd", &AdmobScript::ShowAOAd)
        .method("ShowAdIfAvailable", &AdmobScript::ShowAdIfAvailable);
}

}  // namespace pd
