#include "game/ads/AddsCalling.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "game/ads/AddIds.h"
#include "game/ads/AdSceneQueries.h"
#include "game/ads/AdmobScript.h"
#include "game/analytics/GoogleAnalytics.h"

namespace pd {

namespace {

// Both end just before the package identifier.
constexpr const char* kAmazonAppLink = "amzn://apps/android?p=";
constexpr const char* kPlayDetailsPage = "https://play.google.com/store/apps/details?id=";
// The facade's own privacy page; the main menu opens its own address.
const std::string kPrivacyPolicyUrl;

void openURL(const std::string& url) { Engine::current().platform().openURL(url); }

}  // namespace

// Callers grant their rewards before asking, so a request that goes
// nowhere (Amazon build, no driver yet) loses the player nothing.
void AddsCalling::Show_Ads() {
    if (adscene::flag("AmazonAds") != 0) return;
    if (AdmobScript::instance) AdmobScript::instance->showInterstitial();
}

void AddsCalling::Show_Rewarded_Ads() {
    if (adscene::flag("AmazonAds") != 0) return;
    if (AdmobScript::instance) AdmobScript::instance->ShowRewardBasedVideo();
}

void AddsCalling::Amazon_Show_Ads() {}

void AddsCalling::Top_Banner() {
    if (AdmobScript::instance) AdmobScript::instance->RequestBanner();
}

void AddsCalling::Pannels_Banner() {
    if (AdmobScript::instance) AdmobScript::instance->RequestPanelBanner();
}

void AddsCalling::Show_Rating() {
    int amazon = adscene::flag("AmazonAds");
    // The package the platform runs under, not the settings record's.
    const std::string& package = Engine::current().platform().packageIdentifier;
    openURL((amazon == 1 ? kAmazonAppLink : kPlayDetailsPage) + package);
    logScreenView("RU");
}

void AddsCalling::More_Games() {
    if (adscene::flag("AmazonAds") != 0) {
        Show_Rating();
        return;
    }
    openURL(AddIds::MoreGamesURL);
}

void AddsCalling::Open_PrivacyPolicy() {
    if (kPrivacyPolicyUrl.empty()) {
        Log::info("The ad facade has no privacy policy address; nothing to open.");
        return;
    }
    openURL(kPrivacyPolicyUrl);
}

PD_REFLECT(AddsCalling) {
    r.staticMethod("Show_Ads", &AddsCalling::Show_Ads)
        .staticMethod("Show_Rewarded_Ads", &AddsCalling::Show_Rewarded_Ads)
        .staticMethod("Amazon_Show_Ads", &AddsCalling::Amazon_Show_Ads)
        .staticMethod("Top_Banner", &AddsCalling::Top_Banner)
        .staticMethod("Pannels_Banner", &AddsCalling::Pannels_Banner)
        .staticMethod("Show_Rating", &AddsCalling::Show_Rating)
        .staticMethod("More_Games", &AddsCalling::More_Games)
        .staticMethod("Open_PrivacyPolicy", &AddsCalling::Open_PrivacyPolicy);
}

}  // namespace pd
