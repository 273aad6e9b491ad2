#include "content/scenes/SceneHooks.h"
#include "engine/core/Engine.h"
#include "game/state/SceneNames.h"
#include "content/screens/ScreenText.h"
#include "content/ui/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ads/MainMenuIH.h"
#include "game/ads/NutralBuild.h"
#include "game/screens/disable_em.h"
#include "game/screens/disapleit.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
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

// Where the in-house banner sits, a "Loading..." note covers its first
// second in a launch: the banner waits behind everything while its layout
// settles, then comes to the front and the note goes (the note is the
// layout step's third ancestor). Only built while that step is due, which
// is in the in-house banner mode alone.
void addBannerPlaceholder(GameObject& canvas) {
    if (Engine::current().store().getInt("disapleit") != 0) return;
    GameObject& note = ui::box(canvas, "BannerPlaceholder", ui::kTop, {0, -30}, {320, 50}, Color(0.1f, 0.3f, 0.6f, 0.95f));
    GameObject& frame = ui::group(note, "Frame");
    GameObject& text = localizedText(frame, "Text", "Loading...", ui::kCenter, {}, {320, 50}, 24).gameObject();
    text.createChild("LayoutStep").addComponent<disapleit>();
}

}  // namespace

// The menu's in-house holder: a small promotion card the player closes.
// Opening, it brings up the promotion objects, the ad driver and the
// in-house banner; closing, it hands over to the network's ads.
void addMainMenuAdObjects(Scene& scene, GameObject& canvas) {
    // Left of the play button, above the panel banner's place in the corner.
    GameObject& holder = ui::box(canvas, "InHouseHolder", ui::kLeft, {200, 50}, {360, 220},
                                 Color(0.1f, 0.3f, 0.6f, 0.95f));
    localizedText(holder, "Title", "More from the makers", ui::kTop, {0, -32}, {340, 50}, 28);
    // Our other games' pictures, as the more-apps list shows them.
    for (int i = 0; i < 3; ++i)
        ui::image(holder, "Game" + std::to_string(i), "moreapps/icon_" + std::to_string(i) + ".png", ui::kCenter,
                  {-90.0f + 90.0f * static_cast<float>(i), 8}, {72, 72}, Color::white())
            .raycastTarget = false;
    Button& close = localizedButton(holder, "CloseButton", "Close", ui::kBottom, {0, 38}, {160, 56});
    close.onClick.persistent().addSetActive(holder, false);
    holder.addComponent<MainMenuIH>();
    addBannerPlaceholder(canvas);
    addNeutralBuildSwitch(scene);

    // Testers reach the ad test page from here; players never see the button.
    if (Engine::current().settings().getBool("ads.testPageButton", false)) {
        Button& test = ui::button(canvas, "AdTestButton", "Ad test", ui::kTopLeft, {115, -140}, {190, 60});
        test.onClick.persistent().add(test, [] { Engine::current().scenes().loadScene(scenes::kTest); }, "LoadTest");
    }
}

}  // namespace pd::content
