#include "content/scenes/SceneHooks.h"

namespace pd::content {

void addSplashAdServices(Scene& scene) {
    (void)scene;
}

}  // namespace pd::content
