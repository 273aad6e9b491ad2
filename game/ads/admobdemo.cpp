/*
 * Draws two buttons in the scene "Test", each turning its own page on and the other page off. An
 * unset page reference is skipped, so a press still switches the one that is set.
 */
#include "game/ads/admobdemo.h"

#include "engine/core/ReflectionBuilder.h"
#include "engine/ui/Gui.h"
#include "game/ads/AdSceneQueries.h"

namespace pd {

void admobdemo::onGUI() {
    if (adscene::activeSceneName() != "Test") return;
    if (Gui::button({700, 0, 200, 50}, "Show_Game_Ads")) {
        if (ShowGameAds) ShowGameAds->setActive(true);
        if (ShowIndieAds) ShowIndieAds->setActive(false);
    }
    if (Gui::button({950, 0, 200, 50}, "Show_Indie_Ads")) {
        if (ShowIndieAds) ShowIndieAds->setActive(true);
        if (ShowGameAds) ShowGameAds->setActive(false);
    }
}

PD_REFLECT(admobdemo) { r.field("ShowGameAds", &admobdemo::ShowGameAds).field("ShowIndieAds", &admobdemo::ShowIndieAds); }

}  // namespace pd
