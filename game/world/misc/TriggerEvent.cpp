/*
 * Filters trigger contacts by the exact name of the collider's own object and runs the matching
 * event; a collider on a differently named child is ignored.
 */
#include "game/world/misc/TriggerEvent.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/physics/Collider.h"

namespace pd {

void TriggerEvent::onTriggerEnter(Collider& other) {
    if (other.gameObject().name() != "Policemann") return;
    ZoneEnterEvent.invoke();
}

void TriggerEvent::onTriggerExit(Collider& other) {
    if (other.gameObject().name() != "Policemann") return;
    ZoneExitEvent.invoke();
}

PD_REFLECT(TriggerEvent) {}

}  // namespace pd
