/*
 * Ends the drive at the "CarStopLvl9" zone in one pass: controls off, cutscene started, car
 * parked, zone off. Nothing is delayed, so no state is kept between calls.
 */
#include "game/world/cars/CarConditioner1.h"

#include "engine/core/ReflectionBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/services/vehicle/CarController.h"
#include "game/gameplay/BodySwitches.h"
#include "game/gameplay/GameManager.h"
#include "game/world/cutscenes/Cutscene.h"

namespace pd {

void CarConditioner1::onTriggerEnter(Collider& other) {
    GameObject& zone = other.gameObject();
    if (zone.name() != "CarStopLvl9") return;
    GameManager* manager = GameManager::instance.get();
    // Leaves before the car or the zone is touched, as the ending needs the manager to play its
    // cutscene.
    if (!manager) return;
    if (manager->car_controls) manager->car_controls->setActive(false);
    if (auto* controller = gameObject().getComponent<CarController>()) controller->canControl = false;
    setBodyKinematic(&gameObject(), false);
    manager->playCutscene(Cutscene::Level9Ending);
    // From here on the car is parked with the cutscene already requested.
    if (GameObject* first = gameObject().child(0)) first->setActive(false);
    stopBody(&gameObject());
    // This zone goes at once: the cutscene takes the level from here.
    zone.setActive(false);
}

PD_REFLECT(CarConditioner1) { r.field("playerPos", &CarConditioner1::playerPos); }

}  // namespace pd
