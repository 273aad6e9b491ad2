/*
 * Creates the ad and hands it to the completion only once its load succeeds; the callback's shared
 * pointer keeps it alive until then.
 */
#include "engine/services/ads/AppOpenAd.h"

namespace pd::ads {

void AppOpenAd::load(const std::string& unitId, ScreenOrientation orientation, const AdRequest&,
                     LoadCompletion completion) {
    auto ad = std::make_shared<AppOpenAd>(unitId, orientation);
    ad->startLoad([ad, completion = std::move(completion)](const AdError* error) {
        if (error) completion(nullptr, error);
        else completion(ad, nullptr);
    });
}

}  // namespace pd::ads
