#pragma once
// Plain values the ad client hands to and from the game: requests, sizes,
// errors, rewards and revenue.

#include <cstdint>
#include <string>
#include <vector>

namespace pd::ads {

struct AdRequest {
    std::vector<std::string> keywords;
};

struct AdError {
    int code = 0;
    std::string message;
};

// Revenue of one impression: an amount in millionths of the currency unit.
struct AdValue {
    std::string currencyCode;
    std::int64_t valueMicros = 0;
};

struct Reward {
    std::string type;
    double amount = 0.0;
};

// A banner's size in density-independent pixels; a smart banner takes the
// full screen width and a height the network picks.
struct AdSize {
    int width = 0;
    int height = 0;
    bool smart = false;

    static AdSize banner() { return {320, 50, false}; }
    static AdSize fullBanner() { return {468, 60, false}; }
    static AdSize mediumRectangle() { return {300, 250, false}; }
    static AdSize smartBanner() { return {0, 0, true}; }
    bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class ScreenOrientation { Portrait, LandscapeLeft, LandscapeRight };

// Child-directed treatment as the network's request option encodes it.
enum class ChildDirectedTag : int { Unspecified = -1, False = 0, True = 1 };

struct RequestConfiguration {
    std::vector<std::string> testDeviceIds;
    ChildDirectedTag tagForChildDirectedTreatment = ChildDirectedTag::Unspecified;
};

struct InitializationStatus {
    std::string adapter;
    bool ready = false;
};

// The kinds of full-screen ad, as scenarios name them.
enum class FullScreenKind { Interstitial, Rewarded, RewardedInterstitial, AppOpen };
const char* kindName(FullScreenKind kind);

}  // namespace pd::ads
