#include "game/ads/HideBanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "game/ads/AdSceneQueries.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/AdmobScript.h"

namespace pd {

namespace {
// The first child of the in-house banner's strip.
GameObject* stripContent() {
    GameObject* strip = adscene::childOf("Ban(Clone)", 0);
    return strip ? strip->child(0) : nullptr;
}
}  // namespace

void HideBanner::RemoveBanner() {
    if (AdmobScript::instance) AdmobScript::instance->Hidee();
    if (GameObject* content = stripContent()) content->setActive(false);
}

void HideBanner::ShowBanner() {
    AddsCalling::Top_Banner();
    // The strip itself stays as Hidee left it; only its content comes back.
    if (GameObject* content = stripContent()) content->setActive(true);
}

PD_REFLECT(HideBanner) {
    r.staticMethod("RemoveBanner", &HideBanner::RemoveBanner).staticMethod("ShowBanner", &HideBanner::ShowBanner);
}

}  // namespace pd
