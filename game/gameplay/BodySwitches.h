#pragma once
// The few physics switches the level's actions flip on scene objects; each
// does nothing when the object or its component is missing.

namespace pd {

class GameObject;
class Rigidbody;

void setBoxColliderEnabled(GameObject* object, bool enabled);
void setBodyKinematic(GameObject* object, bool kinematic);
void stopBody(GameObject* object);
Rigidbody* bodyOf(GameObject* object);

}  // namespace pd
