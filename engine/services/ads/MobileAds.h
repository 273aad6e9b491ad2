#pragma once
// The mobile-ads client's global calls: start-up, the request options that
// apply to every request, the ad inspector and a platform option.

#include <functional>

#include "engine/services/ads/AdTypes.h"

namespace pd::ads {

class MobileAds {
public:
    // The completion runs on the network's worker once the client is ready.
    static void initialize(std::function<void(const InitializationStatus&)> completion);
    static bool initialized();
    static void setRequestConfiguration(const RequestConfiguration& configuration);
    static RequestConfiguration requestConfiguration();
    // Pauses the app while an ad covers it on iOS; kept, with no effect here.
    static void setiOSAppPauseOnBackground(bool pause);
    static bool iOSAppPauseOnBackground();
    // Opens the inspector page; `closed` runs on the worker, with the error
    // when it could not open.
    static void openAdInspector(std::function<void(const AdError* error)> closed);
};

// Queues work for the main thread's next frame; safe from any thread, and
// what listeners on the network's worker use to reach the game.
class MobileAdsEventExecutor {
public:
    static void executeInUpdate(std::function<void()> work);
};

}  // namespace pd::ads
