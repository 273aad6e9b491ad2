#include "content/scenes/SceneHooks.h"

namespace pd::content {

void addMainMenuAdObjects(Scene& scene, GameObject& canvas) {
    (void)scene;
    (void)canvas;
}

}  // namespace pd::content
