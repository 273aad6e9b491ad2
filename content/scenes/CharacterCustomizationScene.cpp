#include "content/scenes/Scenes.h"
#include "content/ui/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/screens/CharacterCustomization.h"

namespace pd::content {

void buildCharacterCustomizationBackdrop(Scene& scene) {
    GameObject& backdrop = ui::canvas(scene, "Backdrop", -1);
    ui::panel(backdrop, "Room", Color(0.35f, 0.3f, 0.28f));
    ui::text(backdrop, "Title", "Wardrobe", ui::kTop, {0, -60}, {800, 80}, 48);
}

void buildCharacterCustomizationInterface(Scene& scene) {
    GameObject& canvas = ui::canvas(scene, "Canvas");
    auto& shop = scene.createRoot("CustomizationManager").addComponent<CharacterCustomization>();
    ui::button(canvas, "PlayButton", "Play", ui::kBottomRight, {-150, 70}, {240, 90})
        .onClick.persistent().add(shop, &CharacterCustomization::PlayGame);
    ui::button(canvas, "BackButton", "Back", ui::kBottomLeft, {130, 70}, {200, 80})
        .onClick.persistent().add(shop, &CharacterCustomization::BackButton);
    ui::LoadingPanel loading = ui::loadingPanel(canvas);
    shop.loading = loading.panel;
    shop.LoadingText = loading.text;
}

}  // namespace pd::content
