#pragma once
// Small steps the level's operations take on scene objects; each does nothing
// when the object, its child or its component is missing, as a step whose
// object is missing must.

#include <cstddef>

#include "engine/core/GameObject.h"

namespace pd {

class Camera;

void show(GameObject* object, bool active);
inline void show(const Ref<GameObject>& object, bool active) { show(object.get(), active); }
GameObject* childOf(GameObject* object, std::size_t index);
inline GameObject* childOf(const Ref<GameObject>& object, std::size_t index) { return childOf(object.get(), index); }
// Moves `object` to the position and rotation of `point`.
void placeAt(GameObject* object, const GameObject* point);
// Switches the object's navigation marker.
void setMarker(GameObject* object, bool enabled);
// The vehicle package's can-control flag of a car.
void setCarControl(GameObject* car, bool canControl);
Camera* cameraOn(GameObject* object);

}  // namespace pd
