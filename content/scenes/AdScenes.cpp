#include "content/scenes/Scenes.h"
#include "content/ui/UiFactory.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"

namespace pd::content {

void buildTest(Scene& scene) {
    GameObject& canvas = ui::canvas(scene, "Canvas");
    ui::panel(canvas, "Background", Color(0.1f, 0.1f, 0.1f));
    ui::text(canvas, "Title", "Ad test page", ui::kTop, {0, -60}, {800, 80}, 44);
}

void buildNativeAdScene(Scene& scene) {
    GameObject& canvas = ui::canvas(scene, "Canvas");
    ui::panel(canvas, "Background", Color(0.1f, 0.1f, 0.1f));
}

}  // namespace pd::content
