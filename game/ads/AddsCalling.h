#pragma once
// The ad facade: every request for an ad, a rating page or a store page goes
// through these static operations, which read the advertising flags and
// forward to the ad driver when one runs.

namespace pd {

class AddsCalling {
public:
    static void Show_Ads();
    static void Show_Rewarded_Ads();
    static void Amazon_Show_Ads();
    static void Top_Banner();
    static void Pannels_Banner();
    static void Show_Rating();
    static void More_Games();
    static void Open_PrivacyPolicy();
};

}  // namespace pd
