#include "content/scenes/SceneHooks.h"
#include "content/scenes/Scenes.h"
#include "content/ui/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/screens/Menu_.h"

namespace pd::content {

void buildMainMenuBackdrop(Scene& scene) {
    GameObject& backdrop = ui::canvas(scene, "Backdrop", -1);
    ui::panel(backdrop, "Sky", Color(0.3f, 0.55f, 0.85f));
    ui::text(backdrop, "Title", "Police Officer's Day", ui::kTop, {0, -90}, {1000, 110}, 60);
}

void buildMainMenuInterface(Scene& scene) {
    GameObject& canvas = ui::canvas(scene, "Canvas");
    Menu_& menu = scene.createRoot("MenuManager").addComponent<Menu_>();
    Button& play = ui::button(canvas, "PlayButton", "Play", ui::kCenter, {0, -40}, {300, 100});
    play.onClick.persistent().add(menu, &Menu_::Play);
    ui::LoadingPanel loading = ui::loadingPanel(canvas);
    menu.loading = loading.panel;
    menu.LoadingText = loading.text;
    addMainMenuAdObjects(scene, canvas);
    addMainMenuPromotion(scene, canvas);
}

}  // namespace pd::content
