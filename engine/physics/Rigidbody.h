#pragma once
// Marks an object (and the colliders below it) as a body. A body that is not
// kinematic moves by `velocity` each physics step and is stopped by solid
// colliders of other objects, sliding along them; a kinematic body is moved
// by code and never pushed. Gravity is off by default: the town is flat, and
// controllers own the vertical speed when they want one.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace pd {

class PhysicsWorld;

class Rigidbody : public Component {
public:
    bool isKinematic = false;
    Vec3 velocity;
    bool useGravity = false;

    ~Rigidbody() override;
    void onEnable() override;
    void onDisable() override;

    // Moves the object to `position` at once. A body that is not kinematic
    // is swept there against solid colliders (stopping or sliding as its
    // step would); a kinematic one is placed there.
    void movePosition(Vec3 position);
    bool isRegistered() const { return world_ != nullptr; }

private:
    friend class PhysicsWorld;
    PhysicsWorld* world_ = nullptr;
    std::uint64_t sequence_ = 0;
    std::vector<int> colliderSlots_;  // the world's slots of the colliders it carries
};

}  // namespace pd
