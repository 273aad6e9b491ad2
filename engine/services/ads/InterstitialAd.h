/*
 * Maps the shared load and show steps of a full-screen ad onto the interstitial's own events. The
 * base class and the network decide the order, and the overrides run on the worker. There is no
 * reward override, so the inherited empty one applies.
 */
#pragma once
// A full-screen ad between screens: made for a unit, loaded, shown once.

#include "engine/services/ads/FullScreenAd.h"

namespace pd::ads {

class InterstitialAd : public FullScreenAd {
public:
    explicit InterstitialAd(std::string unitId) : FullScreenAd(FullScreenKind::Interstitial, std::move(unitId)) {}

    void loadAd(const AdRequest& request);
    void show() { present(); }

    AdEvent<> onAdLoaded;
    AdEvent<AdError> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<AdError> onAdFailedToShow;
    AdEvent<> onAdClosed;

protected:
    void raiseOpened() override { onAdOpening.raise(); }
    void raiseFailedToShow(const AdError& error) override { onAdFailedToShow.raise(error); }
    void raiseClosed() override { onAdClosed.raise(); }
};

}  // namespace pd::ads
