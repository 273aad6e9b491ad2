#pragma once
// A sphere of `radius`, scaled by the largest axis of the lossy scale so it
// stays a sphere.

#include "engine/physics/Collider.h"

namespace pd {

class SphereCollider : public Collider {
public:
    Tracked<float, Collider> radius{*this, 0.5f};

    ColliderShape shapeAt(const Pose& pose) const override;
    Vec3 dimensions() const override { return {radius, radius, radius}; }
};

}  // namespace pd
