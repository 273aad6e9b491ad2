// The ad placements of the level's full-screen panels (win, fail, pause):
// each hides the top banner while it is open and asks for a new one when it
// closes, and keeps the panel banner's bottom-left corner free: an ad space
// laid out for the 1280 x 720 screen that stretches with its anchors.

#include "content/gameplay/GameplayBuilders.h"

#include "content/ui/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/Hbanner.h"
#include "game/ads/HideBanner.h"
#include "game/ads/HideBanner1.h"
#include "game/ads/LevelAdSet.h"
#include "game/gameplay/GameManager.h"

namespace pd::content::gameplay {

namespace {

// The panel banner's size on a phone, at its corner of the layout.
constexpr Vec2 kPanelBanner{300, 250};
constexpr Vec2 kLayout{1280, 720};

void placeAds(GameObject& panel) {
    panel.addComponent<HideBanner>();
    // Placed as on the layout, then LevelAdSet makes it fill its anchors so
    // the space keeps its share of any screen.
    GameObject& space = ui::group(panel, "AdSpace", ui::kBottomLeft, kPanelBanner * 0.5f, kPanelBanner);
    auto* rect = space.getComponent<RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {kPanelBanner.x / kLayout.x, kPanelBanner.y / kLayout.y};
    space.addComponent<LevelAdSet>();
    // The banner markers' slot: it keeps the flags "Hbannerr" (in the
    // network-banner modes) and "Hbanner" as the panel first opens.
    GameObject& slot = ui::group(space, "1");
    slot.getComponent<RectTransform>()->stretch();
    slot.addComponent<HideBanner1>();
    slot.addComponent<Hbanner>();
}

}  // namespace

void addLevelPanelAds(GameManager& m) {
    for (GameObject* panel : {m.GameWinPanel.get(), m.GameFailedPanel.get(), m.PausePanel.get()})
        if (panel) placeAds(*panel);
}

}  // namespace pd::content::gameplay
