#include "content/scenes/Scenes.h"
#include "content/ui/UiFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/state/SceneNames.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/ads/AdmobNative.h"
#include "game/ads/NativeAdsController.h"
#include "game/ads/ShowGameAds.h"
#include "game/ads/ShowIndieAds.h"
#include "game/ads/admobdemo.h"

namespace pd::content {

// The ad test page: two sets of immediate-mode buttons and the switch
// between them.
void buildTest(Scene& scene) {
    GameObject& canvas = ui::canvas(scene, "Canvas");
    ui::panel(canvas, "Background", Color(0.1f, 0.1f, 0.1f));
    ui::text(canvas, "Title", "Ad test page", ui::kTop, {0, -60}, {800, 80}, 44);
    GameObject& demo = scene.createRoot("AdTest");
    GameObject& game = demo.createChild("ShowGameAds");
    game.addComponent<ShowGameAds>();
    GameObject& indie = demo.createChild("ShowIndieAds");
    indie.addComponent<ShowIndieAds>();
    indie.setActive(false);
    admobdemo& page = demo.addComponent<admobdemo>();
    page.ShowGameAds = &game;
    page.ShowIndieAds = &indie;
    Button& back = ui::button(canvas, "BackButton", "Back", ui::kBottomLeft, {130, 70}, {200, 80});
    back.onClick.persistent().add(back, [] { Engine::current().scenes().loadScene(scenes::kMainMenu); }, "LoadMainMenu");
}

// The panel-banner page: the panel banner while it shows, an interstitial
// each time it opens here, and a way on to the season choice.
void buildNativeAdScene(Scene& scene) {
    GameObject& canvas = ui::canvas(scene, "Canvas");
    ui::panel(canvas, "Background", Color(0.1f, 0.1f, 0.1f));
    GameObject& page = ui::group(canvas, "PanelPage");
    ui::text(page, "Title", "Sponsored", ui::kTop, {0, -60}, {800, 80}, 44);
    NativeAdsController& controller = page.addComponent<NativeAdsController>();
    // Where a native ad would go on this page; the panel banner draws itself.
    ui::group(page, "NativeAdSpot", ui::kBottomLeft, {150, 125}, {300, 250}).addComponent<AdmobNative>();
    Button& next = ui::button(page, "NextButton", "Next", ui::kBottomRight, {-160, 80}, {240, 90});
    next.onClick.persistent().add(controller, &NativeAdsController::NextScene);
}

}  // namespace pd::content
