/*
 * Draws four test buttons, three of which act when pressed: on the panel banner, the Amazon ad and
 * the native ad scene. Nothing is stored between passes; each press acts within onGUI.
 */
#include "game/ads/ShowIndieAds.h"

#include "engine/core/ReflectionBuilder.h"
#include "engine/ui/Gui.h"
#include "game/ads/AdTestPage.h"
#include "game/ads/AddsCalling.h"

namespace pd {

void ShowIndieAds::onGUI() {
    Gui::button({700, 75, 500, 70}, "Show_Admob");  // drawn, does nothing
    if (Gui::button({700, 375, 500, 70}, "Show_Banners")) AddsCalling::Pannels_Banner();
    if (Gui::button({700, 600, 500, 70}, "Show_AdC_Amazon")) AddsCalling::Amazon_Show_Ads();
    if (Gui::button({700, 675, 500, 70}, "Load_FB_Native_Scene")) adtest::LoadNativeAdScene();
}

PD_REFLECT(ShowIndieAds) {}

}  // namespace pd
