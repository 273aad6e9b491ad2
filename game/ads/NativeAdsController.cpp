/*
 * Asks for the panel banner when its page is enabled and hides it when the page is disabled,
 * holding the flag "PBFO" at 1 in between. While "POP" is 1 and "banner" is 0, the in-house banner
 * follows along: sort order 2 with its strip on, then -10 with the strip off. In the native ad
 * scene, enabling the page also calls Show_Ads.
 */
#include "game/ads/NativeAdsController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdSceneQueries.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/AdmobScript.h"
#include "game/state/SceneNames.h"

namespace pd {

namespace {

// The in-house banner while it stands in for the top banner, or null.
GameObject* standInBanner() {
    // MainMenuIH::banners2 sets "POP" to 1; with another value both callers leave the in-house
    // banner as it is.
    if (adscene::flag("POP") != 1 || adscene::flag("banner") != 0) return nullptr;
    return adscene::find("Ban(Clone)");
}

void arrange(GameObject& banner, int sortOrder, bool stripActive) {
    if (auto* canvas = banner.getComponent<Canvas>()) canvas->sortOrder = sortOrder;
    if (GameObject* strip = banner.child(0)) strip->setActive(stripActive);
}

}  // namespace

void NativeAdsController::onEnable() {
    if (GameObject* banner = standInBanner()) arrange(*banner, 2, true);
    adscene::setFlag("PBFO", 1);
    AddsCalling::Pannels_Banner();
    if (adscene::activeSceneName() == scenes::kNativeAdScene) AddsCalling::Show_Ads();
}

void NativeAdsController::onDisable() {
    if (GameObject* banner = standInBanner()) arrange(*banner, -10, false);
    adscene::setFlag("PBFO", 0);
    if (AdmobScript::instance) AdmobScript::instance->NBHidee();
}

void NativeAdsController::NextScene() { Engine::current().scenes().loadScene(2); }

PD_REFLECT(NativeAdsController) { r.method("NextScene", &NativeAdsController::NextScene); }

}  // namespace pd
