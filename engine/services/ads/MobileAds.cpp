/*
 * Passes the client's global calls to the running engine's network, which stores the options
 * itself, so they go with that engine. Off the main thread, or with no engine, there is no network
 * to reach: setters do nothing and getters answer with defaults. Queuing work through the executor
 * is the call that works from the worker too.
 */
#include "engine/services/ads/MobileAds.h"

#include "engine/core/Log.h"
#include "engine/services/ads/TestAdNetwork.h"

namespace pd::ads {

void MobileAds::initialize(std::function<void(const InitializationStatus&)> completion) {
    TestAdNetwork* network = TestAdNetwork::current();
    if (!network) {
        Log::error("MobileAds::initialize needs the main thread of a running engine; ignored.");
        return;
    }
    network->initialized = true;
    if (!completion) return;
    // The flag above is set at once, while the completion waits for the network's next tick and
    // runs on the worker.
    network->deliverAfter(0.0, [completion = std::move(completion)] { completion({"TestAdNetwork", true}); });
}

bool MobileAds::initialized() {
    TestAdNetwork* network = TestAdNetwork::current();
    return network && network->initialized;
}

void MobileAds::setRequestConfiguration(const RequestConfiguration& configuration) {
    if (TestAdNetwork* network = TestAdNetwork::current()) network->requestConfiguration = configuration;
}

RequestConfiguration MobileAds::requestConfiguration() {
    TestAdNetwork* network = TestAdNetwork::current();
    return network ? network->requestConfiguration : RequestConfiguration{};
}

void MobileAds::setiOSAppPauseOnBackground(bool pause) {
    if (TestAdNetwork* network = TestAdNetwork::current()) network->pauseOnBackground = pause;
}

bool MobileAds::iOSAppPauseOnBackground() {
    TestAdNetwork* network = TestAdNetwork::current();
    return network && network->pauseOnBackground;
}

void MobileAds::openAdInspector(std::function<void(const AdError* error)> closed) {
    if (TestAdNetwork* network = TestAdNetwork::current()) network->openInspector(std::move(closed));
}

void MobileAdsEventExecutor::executeInUpdate(std::function<void()> work) {
    TestAdNetwork::postToMainThread(std::move(work));
}

}  // namespace pd::ads
