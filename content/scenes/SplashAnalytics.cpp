#include "content/scenes/SceneHooks.h"

namespace pd::content {

void addSplashAnalyticsServices(Scene& scene) {
    (void)scene;
}

}  // namespace pd::content
