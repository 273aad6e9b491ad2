/*
 * Builds the ad inside the load and hands it over on a fill. The reward goes to the callback given
 * to show. A mutex guards that callback between the caller and the worker.
 */
#include "engine/services/ads/RewardedInterstitialAd.h"

namespace pd::ads {

void RewardedInterstitialAd::load(const std::string& unitId, const AdRequest&, LoadCompletion completion) {
    auto ad = std::make_shared<RewardedInterstitialAd>(unitId);
    // The load keeps the ad alive until it answers; the caller owns it after.
    ad->startLoad([ad, completion = std::move(completion)](const AdError* error) {
        if (error) completion(nullptr, error);
        else completion(ad, nullptr);
    });
}

void RewardedInterstitialAd::show(RewardCallback onReward) {
    {
        std::lock_guard lock(rewardMutex_);
        onReward_ = std::move(onReward);
    }
    present();
}

void RewardedInterstitialAd::raiseReward(const Reward& reward) {
    RewardCallback callback;
    {
        std::lock_guard lock(rewardMutex_);
        // Copied under the lock and called outside it, so a callback that calls show again does
        // not deadlock.
        callback = onReward_;
    }
    if (callback) callback(reward);
}

}  // namespace pd::ads
