#include "game/ads/AddsCalling.h"

#include "engine/core/ReflectionBuilder.h"

namespace pd {

// Until the ad driver lands these requests have nowhere to go; callers
// already grant their rewards before asking, so nothing is lost.
void AddsCalling::Show_Ads() {}
void AddsCalling::Show_Rewarded_Ads() {}
void AddsCalling::Amazon_Show_Ads() {}
void AddsCalling::Top_Banner() {}
void AddsCalling::Pannels_Banner() {}
void AddsCalling::Show_Rating() {}
void AddsCalling::More_Games() {}
void AddsCalling::Open_PrivacyPolicy() {}

PD_REFLECT(AddsCalling) {
    r.staticMethod("Show_Ads", &AddsCalling::Show_Ads)
        .staticMethod("Show_Rewarded_Ads", &AddsCalling::Show_Rewarded_Ads)
        .staticMethod("Amazon_Show_Ads", &AddsCalling::Amazon_Show_Ads)
        .staticMethod("Top_Banner", &AddsCalling::Top_Banner)
        .staticMethod("Pannels_Banner", &AddsCalling::Pannels_Banner)
        .staticMethod("Show_Rating", &AddsCalling::Show_Rating)
        .staticMethod("More_Games", &AddsCalling::More_Games)
        .staticMethod("Open_PrivacyPolicy", &AddsCalling::Open_PrivacyPolicy);
}

}  // namespace pd
