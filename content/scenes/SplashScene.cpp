/*
 * Shows the title and a loading note, then creates the Splash component and the ad and analytics
 * services that start with this scene.
 */
#include "content/scenes/SceneHooks.h"
#include "content/scenes/Scenes.h"
#include "content/screens/ScreenText.h"
#include "content/ui/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/screens/Splash.h"

namespace pd::content {

void buildSplash(Scene& scene) {
    // Comes before the localized texts, so they are made with the stored language already applied.
    applyStoredLanguage();
    GameObject& canvas = ui::canvas(scene, "Canvas");
    ui::panel(canvas, "Background", Color(0.04f, 0.1f, 0.25f));
    localizedText(canvas, "Title", "Police Officer's Day", ui::kCenter, {0, 40}, {1000, 120}, 64);
    localizedText(canvas, "Subtitle", "Loading...", ui::kCenter, {0, -80}, {600, 60}, 30);
    scene.createRoot("Splash").addComponent<Splash>();
    addSplashAdServices(scene);
    addSplashAnalyticsServices(scene);
}

}  // namespace pd::content
