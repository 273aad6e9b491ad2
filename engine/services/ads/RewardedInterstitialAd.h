#pragma once
// A rewarded ad shown between screens. It comes into being only when a load
// succeeds: the load's completion hands over the ad, or the error.

#include "engine/services/ads/FullScreenAd.h"

namespace pd::ads {

class RewardedInterstitialAd : public FullScreenAd {
public:
    using LoadCompletion = std::function<void(std::shared_ptr<RewardedInterstitialAd> ad, const AdError* error)>;
    using RewardCallback = std::function<void(const Reward& reward)>;

    explicit RewardedInterstitialAd(std::string unitId)
        : FullScreenAd(FullScreenKind::RewardedInterstitial, std::move(unitId)) {}

    // The completion runs on the network's worker.
    static void load(const std::string& unitId, const AdRequest& request, LoadCompletion completion);
    void show(RewardCallback onReward);

    AdEvent<> onAdDidPresentFullScreenContent;
    AdEvent<> onAdDidDismissFullScreenContent;
    AdEvent<AdError> onAdFailedToPresentFullScreenContent;

protected:
    void raiseOpened() override { onAdDidPresentFullScreenContent.raise(); }
    void raiseFailedToShow(const AdError& error) override { onAdFailedToPresentFullScreenContent.raise(error); }
    void raiseClosed() override { onAdDidDismissFullScreenContent.raise(); }
    void raiseReward(const Reward& reward) override;

private:
    std::mutex rewardMutex_;
    RewardCallback onReward_;
};

}  // namespace pd::ads
