/*
 * Moves an ad through its states around the network's answers. A load sets Loading, the worker's
 * answer turns that into Loaded or Failed, and the network itself sets OnScreen and Closed.
 * Loading and showing need the main thread and a shared pointer; off that thread they post
 * themselves back and run again there.
 */
#include "engine/services/ads/FullScreenAd.h"

#include "engine/core/Log.h"
#include "engine/services/ads/TestAdNetwork.h"

namespace pd::ads {

const char* kindName(FullScreenKind kind) {
    switch (kind) {
        case FullScreenKind::Interstitial: return "interstitial";
        case FullScreenKind::Rewarded: return "rewarded";
        case FullScreenKind::RewardedInterstitial: return "rewarded-interstitial";
        case FullScreenKind::AppOpen: return "app-open";
    }
    return "unknown";
}

// The exchange succeeds from Loaded alone, so a call during Loading or OnScreen changes nothing.
void FullScreenAd::destroy() {
    State expected = State::Loaded;
    state_.compare_exchange_strong(expected, State::Destroyed);
}

void FullScreenAd::startLoad(std::function<void(const AdError*)> done) {
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    if (self.expired()) {
        Log::error("An ad object must be held in a shared pointer before it loads; the load is ignored.");
        return;
    }
    TestAdNetwork* network = TestAdNetwork::current();
    if (!network) {
        // A load asked for from the worker (a listener reloading): retry on the main thread.
        TestAdNetwork::postToMainThread([self, done = std::move(done)]() mutable {
            if (auto ad = self.lock()) ad->startLoad(std::move(done));
        });
        return;
    }
    state_ = State::Loading;
    network->requestFill(unitId_, [self, done = std::move(done)](bool filled, const AdError& error) {
        auto ad = self.lock();
        if (!ad) return;
        State expected = State::Loading;
        // One answer wins: with two loads under way, the first turns Loading into Loaded, and the
        // second finds no Loading and returns without calling done.
        if (!ad->state_.compare_exchange_strong(expected, filled ? State::Loaded : State::Failed)) return;
        done(filled ? nullptr : &error);
    });
}

void FullScreenAd::present() {
    TestAdNetwork* network = TestAdNetwork::current();
    if (!network) {
        std::weak_ptr<FullScreenAd> self = weak_from_this();
        TestAdNetwork::postToMainThread([self] {
            if (auto ad = self.lock()) ad->present();
        });
        return;
    }
    std::shared_ptr<FullScreenAd> self = weak_from_this().lock();
    if (!self) {
        Log::error("An ad object must be held in a shared pointer before it shows; the show is ignored.");
        return;
    }
    AdError whyNot;
    if (network->present(self, whyNot)) return;
    // The refusal is queued for the worker like other events; the strong pointer keeps the ad
    // until it is raised.
    network->deliverAfter(0.0, [self, whyNot] { self->raiseFailedToShow(whyNot); });
}

}  // namespace pd::ads
