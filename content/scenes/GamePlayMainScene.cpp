#include "content/scenes/Scenes.h"
#include "content/ui/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/gameplay/GameManager.h"

namespace pd::content {

void buildGamePlayMainWorld(Scene& scene) {
    GameObject& world = scene.createRoot("Env");
    world.createChild("Ground");
}

void buildGamePlayMainInterface(Scene& scene) {
    GameObject& canvas = ui::canvas(scene, "Canvas");
    GameManager& manager = scene.createRoot("GameManager").addComponent<GameManager>();
    ui::button(canvas, "MenuButton", "Menu", ui::kTopLeft, {110, -50}, {180, 70})
        .onClick.persistent().add(manager, &GameManager::Menu);
    ui::button(canvas, "RestartButton", "Restart", ui::kTopLeft, {310, -50}, {180, 70})
        .onClick.persistent().add(manager, &GameManager::Restart);
    ui::LoadingPanel loading = ui::loadingPanel(canvas);
    manager.loading = loading.panel;
}

}  // namespace pd::content
