/*
 * Turns four on-screen hold buttons into one throttle and one steer value per late update. feed
 * writes the pair to both of the manager's cars, and canControl decides which car receives it.
 */
#include "game/gameplay/DrivePedals.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/services/vehicle/CarController.h"
#include "engine/ui/HoldButton.h"
#include "game/gameplay/GameManager.h"

namespace pd {

namespace {
float held(const Ref<HoldButton>& pedal) {
    const HoldButton* button = pedal.get();
    return button && button->isHeld() ? 1.0f : 0.0f;
}
}  // namespace

// Opposite pedals held together cancel out: 1 - 1 = 0. An unset pedal counts as released.
void DrivePedals::lateUpdate() { feed(held(accelerate) - held(brake), held(steerRight) - held(steerLeft)); }

void DrivePedals::onDisable() { feed(0.0f, 0.0f); }

void DrivePedals::feed(float throttle, float steer) {
    GameManager* m = manager.get();
    if (!m) return;
    for (GameObject* car : {m->car1.get(), m->car2.get()}) {
        auto* controller = car ? car->getComponent<CarController>() : nullptr;
        if (!controller) continue;
        // Zero is written rather than skipped, since the field would otherwise keep its last
        // value.
        controller->throttleInput = controller->canControl ? throttle : 0.0f;
        controller->steerInput = controller->canControl ? steer : 0.0f;
    }
}

PD_REFLECT(DrivePedals) {
    r.field("manager", &DrivePedals::manager)
        .field("accelerate", &DrivePedals::accelerate)
        .field("brake", &DrivePedals::brake)
        .field("steerLeft", &DrivePedals::steerLeft)
        .field("steerRight", &DrivePedals::steerRight);
}

}  // namespace pd
