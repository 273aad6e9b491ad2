/*
 * Gives a rewarded video its own events over the shared load and show. The network raises opened,
 * then after its reward delay the reward if the ad is still on screen, and closed when the page
 * goes. Closing early therefore ends in closed with no reward event.
 */
#pragma once
// A full-screen video that earns the player a reward once watched long enough.

#include "engine/services/ads/FullScreenAd.h"

namespace pd::ads {

class RewardedAd : public FullScreenAd {
public:
    explicit RewardedAd(std::string unitId) : FullScreenAd(FullScreenKind::Rewarded, std::move(unitId)) {}

    void loadAd(const AdRequest& request);
    void show() { present(); }

    AdEvent<> onAdLoaded;
    AdEvent<AdError> onAdFailedToLoad;
    AdEvent<> onAdOpening;
    AdEvent<AdError> onAdFailedToShow;
    AdEvent<> onAdClosed;
    AdEvent<Reward> onUserEarnedReward;

protected:
    void raiseOpened() override { onAdOpening.raise(); }
    void raiseFailedToShow(const AdError& error) override { onAdFailedToShow.raise(error); }
    void raiseClosed() override { onAdClosed.raise(); }
    void raiseReward(const Reward& reward) override { onUserEarnedReward.raise(reward); }
};

}  // namespace pd::ads
