/*
 * Raises loaded or failed from the load's answer, on the network's worker.
 */
#include "engine/services/ads/RewardedAd.h"

namespace pd::ads {

void RewardedAd::loadAd(const AdRequest&) {
    startLoad([this](const AdError* error) {
        if (error) onAdFailedToLoad.raise(*error);
        else onAdLoaded.raise();
    });
}

}  // namespace pd::ads
