/*
 * Null-tolerant helpers that let callers chain scene look-ups without testing each link. A missing
 * object makes childOf and cameraOn return null, which the other helpers accept as nothing to do.
 */
#include "game/gameplay/SceneObjects.h"

#include "engine/render/Camera.h"
#include "engine/services/hudnav/HudNavigationElement.h"
#include "engine/services/vehicle/CarController.h"

namespace pd {

void show(GameObject* object, bool active) {
    if (object) object->setActive(active);
}

GameObject* childOf(GameObject* object, std::size_t index) { return object ? object->child(index) : nullptr; }

void placeAt(GameObject* object, const GameObject* point) {
    // Both are tested before anything moves, so a missing point leaves the object where it stands
    // instead of sending it to the origin.
    if (!object || !point) return;
    object->transform().setPosition(point->transform().position());
    object->transform().setRotation(point->transform().rotation());
}

void setMarker(GameObject* object, bool enabled) {
    if (!object) return;
    if (auto* marker = object->getComponent<HudNavigationElement>()) marker->setEnabled(enabled);
}

void setCarControl(GameObject* car, bool canControl) {
    if (!car) return;
    if (auto* controller = car->getComponent<CarController>()) controller->canControl = canControl;
}

Camera* cameraOn(GameObject* object) { return object ? object->getComponentInChildren<Camera>() : nullptr; }

}  // namespace pd
