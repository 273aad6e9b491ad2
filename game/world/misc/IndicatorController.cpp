/*
 * Forwards arrow requests to the level's off-screen indicator, looking it up afresh on every call
 * so that no pointer outlives the level. Enabling and disabling go through the same two methods
 * that scene events can call by name.
 */
#include "game/world/misc/IndicatorController.h"

#include "engine/core/ReflectionBuilder.h"
#include "engine/services/indicator/OffScreenIndicator.h"
#include "game/gameplay/GameManager.h"

namespace pd {

namespace {
// The level's indicator, or null outside a gameplay scene.
OffScreenIndicator* levelIndicator() {
    if (!GameManager::instance || !GameManager::instance->Indicator) return nullptr;
    return GameManager::instance->Indicator->getComponent<OffScreenIndicator>();
}
}  // namespace

void IndicatorController::onEnable() {
    if (t) ShowIndicator(t);
}

void IndicatorController::onDisable() {
    // `t` must still name the object it named on enable, since the arrow is taken off whatever it
    // refers to now.
    if (t) Remove(t);
}

void IndicatorController::ShowIndicator(Ref<GameObject> obj) {
    OffScreenIndicator* indicator = levelIndicator();
    if (indicator && obj) indicator->addIndicator(*obj, static_cast<int>(type));
}

void IndicatorController::Remove(Ref<GameObject> obj) {
    OffScreenIndicator* indicator = levelIndicator();
    if (indicator && obj) indicator->removeIndicator(*obj);
}

PD_REFLECT(IndicatorController) {
    r.field("t", &IndicatorController::t)
        .field("type", &IndicatorController::type)
        .method("ShowIndicator", &IndicatorController::ShowIndicator)
        .method("Remove", &IndicatorController::Remove);
}

}  // namespace pd
