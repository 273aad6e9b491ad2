/*
 * Defines the identifiers declared in AddIds as constants with static storage. The strings are
 * built during static initialisation, whose order between source files is not fixed, so a static
 * initialiser elsewhere must not read them.
 */
#include "game/ads/AddIds.h"

namespace pd {

// Ad units of our own test network; the live title swaps in its own.
const std::string AddIds::AdmobAOId = "pd-test/app-open";
const std::string AddIds::AdmobBannerId = "pd-test/banner";
const std::string AddIds::AdmobInterstitialId = "pd-test/interstitial";
const std::string AddIds::AdmobNativeBannerId = "pd-test/panel-banner";
const std::string AddIds::AdmobRVId = "pd-test/rewarded";
// Left empty on purpose: every rewarded-interstitial load then fails.
const std::string AddIds::AdmobRVInt = "";
// As usual for AdMob, the app id is written with a tilde and the ad units with a slash.
const std::string AddIds::AdmobAppId = "pd-test~app";
const std::string AddIds::propertyID = "UA-00000000-1";
const std::string AddIds::MoreGamesURL = "https://play.google.com/store/apps/developer?id=Police+Day+Games";
const std::string AddIds::AppName = "Police Officer's Day";
const std::string AddIds::Package = "com.policeday.game";
const std::string AddIds::Version = "1.10";
// An integer with a constant initialiser is set before any dynamic initialisation, so it does not
// depend on that order.
const int AddIds::Bundle = 10;
const std::string AddIds::AdmobBannerId_Amazon = "";
const std::string AddIds::AdmobInterstitialId_Amazon = "";
const std::string AddIds::AppID = "00000000000000000000";
const std::string AddIds::InterstitialZoneID = "00000000000000000000";
const std::string AddIds::AmazonPropertyID = "UA-00000000-2";
const std::string AddIds::AAppName = "amazon";
const std::string AddIds::APackage = "com.example.amazon.test";
const std::string AddIds::AVersion = "1.2";
const int AddIds::ABundle = 2;
const std::string AddIds::nutralbuild = "000000000";

}  // namespace pd
