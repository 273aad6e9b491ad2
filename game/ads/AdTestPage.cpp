/*
 * Asks for the panel-ad scene, then logs a screen view under the name of the scene still active.
 */
#include "game/ads/AdTestPage.h"

#include "engine/core/Engine.h"
#include "game/ads/AdSceneQueries.h"
#include "game/analytics/GoogleAnalytics.h"
#include "game/state/SceneNames.h"

namespace pd::adtest {

void LoadNativeAdScene() {
    Engine::current().scenes().loadScene(scenes::kNativeAdScene);
    logScreenView(adscene::activeSceneName());
}

}  // namespace pd::adtest
