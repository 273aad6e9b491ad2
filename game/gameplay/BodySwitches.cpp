/*
 * Finds the collider or rigid body anew on each call, so callers pass plain object pointers, null
 * included, and keep no component pointers.
 */
#include "game/gameplay/BodySwitches.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace pd {

void setBoxColliderEnabled(GameObject* object, bool enabled) {
    if (!object) return;
    if (auto* collider = object->getComponent<BoxCollider>()) collider->setEnabled(enabled);
}

Rigidbody* bodyOf(GameObject* object) { return object ? object->getComponent<Rigidbody>() : nullptr; }

void setBodyKinematic(GameObject* object, bool kinematic) {
    if (Rigidbody* body = bodyOf(object)) body->isKinematic = kinematic;
}

void stopBody(GameObject* object) {
    // Only the velocity is cleared; isKinematic stays as it was.
    if (Rigidbody* body = bodyOf(object)) body->velocity = Vec3::zero();
}

}  // namespace pd
