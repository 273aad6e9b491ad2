#pragma once
// The per-title identifiers of the game: ad units, analytics trackers, the
// store title, package and version numbers. Constant for the whole run.

#include <string>

namespace pd {

struct AddIds {
    static const std::string AdmobAOId;
    static const std::string AdmobBannerId;
    static const std::string AdmobInterstitialId;
    static const std::string AdmobNativeBannerId;
    static const std::string AdmobRVId;
    static const std::string AdmobRVInt;
    static const std::string AdmobAppId;
    static const std::string propertyID;
    static const std::string MoreGamesURL;
    static const std::string AppName;
    static const std::string Package;
    static const std::string Version;
    static const int Bundle;
    static const std::string AdmobBannerId_Amazon;
    static const std::string AdmobInterstitialId_Amazon;
    static const std::string AppID;
    static const std::string InterstitialZoneID;
    static const std::string AmazonPropertyID;
    static const std::string AAppName;
    static const std::string APackage;
    static const std::string AVersion;
    static const int ABundle;
    static const std::string nutralbuild;
};

}  // namespace pd
