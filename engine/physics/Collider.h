#pragma once
// Base of the box and sphere colliders. A collider takes part in the world
// while it is enabled on an active object: it registers in onEnable and
// leaves in onDisable, and leaving ends its contacts without an exit call
// (the same for deactivating or destroying the object). Its layer is the
// object's layer.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"
#include "engine/physics/ColliderShape.h"

namespace pd {

class GameObject;
class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    bool isTrigger = false;
    Vec3 center;  // offset from the object's origin, in its local space

    ~Collider() override;
    void onEnable() override;
    void onDisable() override;

    // The shape where the transform puts it now (the world itself works on
    // the copy it took at the last step).
    ColliderShape worldShape() const;
    Aabb bounds() const { return worldShape().bounds; }
    // The enabled body on this object or the nearest ancestor, if any.
    Rigidbody* attachedRigidbody() const;
    bool isRegistered() const { return world_ != nullptr; }

    virtual ColliderShape shapeAt(const Pose& pose) const = 0;
    // The size fields of the shape (box size, or the radius on every axis),
    // so the world can tell an unchanged collider without rebuilding it.
    virtual Vec3 dimensions() const = 0;

    static Pose worldPose(const GameObject& object);

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
};

}  // namespace pd
