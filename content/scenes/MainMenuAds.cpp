#include "content/scenes/SceneHooks.h"
#include "engine/core/Engine.h"
#include "game/state/SceneNames.h"
#include "content/ui/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ads/MainMenuIH.h"

namespace pd::content {

// The menu's in-house holder: a small promotion card the player closes.
// Opening, it brings up the promotion objects, the ad driver and the
// in-house banner; closing, it hands over to the network's ads.
void addMainMenuAdObjects(Scene& scene, GameObject& canvas) {
    (void)scene;
    GameObject& holder = ui::box(canvas, "InHouseHolder", ui::kLeft, {230, -60}, {400, 240},
                                 Color(0.1f, 0.3f, 0.6f, 0.95f));
    ui::text(holder, "Title", "More from the makers", ui::kCenter, {0, 30}, {380, 60}, 28);
    Button& close = ui::button(holder, "CloseButton", "Close", ui::kBottom, {0, 50}, {160, 60});
    close.onClick.persistent().addSetActive(holder, false);
    holder.addComponent<MainMenuIH>();

    // Testers reach the ad test page from here; players never see the button.
    if (Engine::current().settings().getBool("ads.testPageButton", false)) {
        Button& test = ui::button(canvas, "AdTestButton", "Ad test", ui::kBottomLeft, {110, 40}, {180, 60});
        test.onClick.persistent().add(test, [] { Engine::current().scenes().loadScene(scenes::kTest); }, "LoadTest");
    }
}

}  // namespace pd::content
