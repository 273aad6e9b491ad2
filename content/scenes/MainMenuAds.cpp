#include "content/scenes/SceneHooks.h"
#include "engine/core/Engine.h"
#include "game/state/SceneNames.h"
#include "content/screens/ScreenText.h"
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
    // Left of the play button, above the panel banner's place in the corner.
    GameObject& holder = ui::box(canvas, "InHouseHolder", ui::kLeft, {200, 50}, {360, 220},
                                 Color(0.1f, 0.3f, 0.6f, 0.95f));
    localizedText(holder, "Title", "More from the makers", ui::kCenter, {0, 35}, {340, 60}, 28);
    Button& close = localizedButton(holder, "CloseButton", "Close", ui::kBottom, {0, 45}, {160, 60});
    close.onClick.persistent().addSetActive(holder, false);
    holder.addComponent<MainMenuIH>();

    // Testers reach the ad test page from here; players never see the button.
    if (Engine::current().settings().getBool("ads.testPageButton", false)) {
        Button& test = ui::button(canvas, "AdTestButton", "Ad test", ui::kTopLeft, {115, -140}, {190, 60});
        test.onClick.persistent().add(test, [] { Engine::current().scenes().loadScene(scenes::kTest); }, "LoadTest");
    }
}

}  // namespace pd::content
