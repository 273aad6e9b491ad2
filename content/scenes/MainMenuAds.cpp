#include "content/scenes/SceneHooks.h"
#include "engine/core/Engine.h"
#include "game/state/SceneNames.h"
#include "content/ui/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/ads/MainMenuIH.h"
#include "game/ads/NutralBuild.h"
#include "game/screens/disable_em.h"
#include "engine/scene/Scene.h"

namespace pd::content {

namespace {

// The neutral build (the setting "ads.build.Neutral") turns the promotion
// off as the menu opens: the switch hides itself at its start, which comes
// after the holder's, so the promotion objects it removes are there.
void addNeutralBuildSwitch(Scene& scene) {
    const Settings& settings = Engine::current().settings();
    if (settings.getString("ads.build.Neutral").empty() || !settings.getBool("ads.build.Neutral", false)) return;
    GameObject& neutral = scene.createRoot("NeutralBuild");
    neutral.addComponent<NutralBuild>();
    neutral.addComponent<disable_em>();
}

}  // namespace

// The menu's in-house holder: a small promotion card the player closes.
// Opening, it brings up the promotion objects, the ad driver and the
// in-house banner; closing, it hands over to the network's ads.
void addMainMenuAdObjects(Scene& scene, GameObject& canvas) {
    GameObject& holder = ui::box(canvas, "InHouseHolder", ui::kLeft, {230, -60}, {400, 240},
                                 Color(0.1f, 0.3f, 0.6f, 0.95f));
    ui::text(holder, "Title", "More from the makers", ui::kCenter, {0, 30}, {380, 60}, 28);
    Button& close = ui::button(holder, "CloseButton", "Close", ui::kBottom, {0, 50}, {160, 60});
    close.onClick.persistent().addSetActive(holder, false);
    holder.addComponent<MainMenuIH>();
    addNeutralBuildSwitch(scene);

    // Testers reach the ad test page from here; players never see the button.
    if (Engine::current().settings().getBool("ads.testPageButton", false)) {
        Button& test = ui::button(canvas, "AdTestButton", "Ad test", ui::kBottomLeft, {110, 40}, {180, 60});
        test.onClick.persistent().add(test, [] { Engine::current().scenes().loadScene(scenes::kTest); }, "LoadTest");
    }
}

}  // namespace pd::content
