#include "content/scenes/Scenes.h"
#include "content/ui/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/screens/LevelSelection.h"

namespace pd::content {

void buildLevelSelectionBackdrop(Scene& scene) {
    GameObject& backdrop = ui::canvas(scene, "Backdrop", -1);
    ui::panel(backdrop, "Board", Color(0.2f, 0.3f, 0.45f));
    ui::text(backdrop, "Title", "Select a mission", ui::kTop, {0, -60}, {900, 80}, 48);
}

void buildLevelSelectionInterface(Scene& scene) {
    GameObject& canvas = ui::canvas(scene, "Canvas");
    auto& selection = scene.createRoot("LevelManager").addComponent<LevelSelection>();
    GameObject& grid = ui::group(canvas, "Levels", ui::kCenter, {0, 20}, {1100, 400});
    for (int i = 0; i < 10; ++i) {
        float x = -440.0f + static_cast<float>(i % 5) * 220.0f;
        float y = i < 5 ? 90.0f : -90.0f;
        Button& b = ui::button(grid, "Level" + std::to_string(i + 1), std::to_string(i + 1), ui::kCenter, {x, y},
                               {180, 150});
        LevelSelection* target = &selection;
        b.onClick.persistent().add(selection, [target, i] { target->PlayLevel(i); }, "PlayLevel");
    }
    ui::button(canvas, "PlayButton", "Play", ui::kBottomRight, {-150, 70}, {240, 90})
        .onClick.persistent().add(selection, &LevelSelection::Play_Fun);
    ui::button(canvas, "BackButton", "Back", ui::kBottomLeft, {130, 70}, {200, 80})
        .onClick.persistent().add(selection, &LevelSelection::BackButton);
    ui::LoadingPanel loading = ui::loadingPanel(canvas);
    selection.loading = loading.panel;
    selection.LoadingText = loading.text;
}

}  // namespace pd::content
