#pragma once
// A box of `size` in the object's local space, scaled by its lossy scale and
// turned with its rotation.

#include "engine/physics/Collider.h"

namespace pd {

class BoxCollider : public Collider {
public:
    Tracked<Vec3, Collider> size{*this, Vec3::one()};

    ColliderShape shapeAt(const Pose& pose) const override;
    Vec3 dimensions() const override { return size; }
};

}  // namespace pd
