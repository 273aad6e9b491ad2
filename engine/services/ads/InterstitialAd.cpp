/*
 * Turns a load's answer into events; startLoad holds the ad while they run.
 */
#include "engine/services/ads/InterstitialAd.h"

namespace pd::ads {

void InterstitialAd::loadAd(const AdRequest&) {
    startLoad([this](const AdError* error) {
        if (error) onAdFailedToLoad.raise(*error);
        else onAdLoaded.raise();
    });
}

}  // namespace pd::ads
