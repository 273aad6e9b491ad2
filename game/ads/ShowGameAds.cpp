/*
 * Draws four test buttons and makes the matching call in the same onGUI pass that reports the
 * press. Tops are 75 apart and heights 70, which leaves a gap of 5 between buttons.
 */
#include "game/ads/ShowGameAds.h"

#include "engine/core/ReflectionBuilder.h"
#include "engine/ui/Gui.h"
#include "game/ads/AdTestPage.h"
#include "game/ads/AddsCalling.h"

namespace pd {

void ShowGameAds::onGUI() {
    if (Gui::button({700, 150, 500, 70}, "Show_Ads")) AddsCalling::Show_Ads();
    if (Gui::button({700, 225, 500, 70}, "Show_Rewarded_Ads")) AddsCalling::Show_Rewarded_Ads();
    if (Gui::button({700, 300, 500, 70}, "Show_Amazon_Ads")) AddsCalling::Amazon_Show_Ads();
    if (Gui::button({700, 375, 500, 70}, "Load_FB_Native_Scene")) adtest::LoadNativeAdScene();
}

PD_REFLECT(ShowGameAds) {}

}  // namespace pd
