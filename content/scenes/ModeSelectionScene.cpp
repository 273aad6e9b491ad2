#include "content/scenes/Scenes.h"
#include "content/ui/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/screens/ModeSelection.h"

namespace pd::content {

void buildModeSelectionBackdrop(Scene& scene) {
    GameObject& backdrop = ui::canvas(scene, "Backdrop", -1);
    ui::panel(backdrop, "Sky", Color(0.25f, 0.45f, 0.7f));
    ui::text(backdrop, "Title", "Choose a season", ui::kTop, {0, -80}, {900, 90}, 50);
}

void buildModeSelectionInterface(Scene& scene) {
    GameObject& canvas = ui::canvas(scene, "Canvas");
    ModeSelection& mode = scene.createRoot("ModeManager").addComponent<ModeSelection>();
    ui::button(canvas, "SummerButton", "Summer", ui::kCenter, {-220, 0}, {340, 200}, Color(0.95f, 0.7f, 0.2f))
        .onClick.persistent().add(mode, &ModeSelection::LoadSummer);
    ui::button(canvas, "WinterButton", "Winter", ui::kCenter, {220, 0}, {340, 200}, Color(0.6f, 0.8f, 0.95f))
        .onClick.persistent().add(mode, &ModeSelection::LoadWinter);
    ui::button(canvas, "BackButton", "Back", ui::kBottomLeft, {130, 70}, {200, 80})
        .onClick.persistent().add(mode, &ModeSelection::Back);
    ui::LoadingPanel loading = ui::loadingPanel(canvas, true);
    mode.loading = loading.panel;
    mode.LoadingText = loading.text;
    mode.loadingSlider = loading.slider;
}

}  // namespace pd::content
