/*
 * Drives a banner's load and tap through the network. Calls made off the main thread find no
 * current network: a load is posted back there, a tap is dropped. Callbacks on the worker hold the
 * banner weakly, so a queued answer does not keep it alive.
 */
#include "engine/services/ads/BannerView.h"

#include "engine/core/Log.h"
#include "engine/services/ads/TestAdNetwork.h"

namespace pd::ads {

void BannerView::loadAd(const AdRequest&) {
    std::weak_ptr<BannerView> self = weak_from_this();
    if (self.expired()) {
        Log::error("A banner view must be held in a shared pointer before it loads; the load is ignored.");
        return;
    }
    TestAdNetwork* network = TestAdNetwork::current();
    if (!network) {
        TestAdNetwork::postToMainThread([self] {
            if (auto view = self.lock()) view->loadAd({});
        });
        return;
    }
    // Tracked before the fill is known, so the network's per-frame pass finds the banner once
    // loaded_ turns true.
    network->trackBanner(shared_from_this());
    network->requestFill(unitId_, [self](bool filled, const AdError& error) {
        auto view = self.lock();
        if (!view || view->destroyed_) return;
        view->loaded_ = filled;
        if (filled) view->onBannerAdLoaded.raise();
        else view->onBannerAdLoadFailed.raise(error);
    });
}

void BannerView::click() {
    TestAdNetwork* network = TestAdNetwork::current();
    if (!network || !isVisible()) return;
    std::weak_ptr<BannerView> self = weak_from_this();
    network->deliverAfter(0.0, [self] {
        auto view = self.lock();
        if (!view) return;
        view->onAdFullScreenContentOpened.raise();
        view->onAdFullScreenContentClosed.raise();
    });
}

}  // namespace pd::ads
