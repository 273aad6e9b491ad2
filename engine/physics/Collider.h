#pragma once
// Base of the box and sphere colliders. A collider takes part in the world
// while it is enabled on an active object: it registers in onEnable and
// leaves in onDisable, and leaving ends its contacts without an exit call
// (the same for deactivating or destroying the object). Its layer is the
// object's layer.

#include "engine/core/Component.h"
#include "engine/core/Tracked.h"
#include "engine/math/Vec.h"
#include "engine/physics/ColliderShape.h"

namespace pd {

class GameObject;
class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
    // Tracked, like the size fields of the shapes: the world re-reads a
    // collider only when one of them or its transform changed.
    Tracked<bool, Collider> isTrigger{*this, false};
    Tracked<Vec3, Collider> center{*this, Vec3{}};  // offset from the object's origin, in its local space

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

    // Read from the transform's cached world values.
    static Pose worldPose(const GameObject& object);

    // Called by the tracked fields.
    void fieldChanged();

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    int slot_ = -1;
};

}  // namespace pd
