#include "content/scenes/SceneHooks.h"

namespace pd::content {

void addMainMenuPromotion(Scene& scene, GameObject& canvas) {
    (void)scene;
    (void)canvas;
}

}  // namespace pd::content
