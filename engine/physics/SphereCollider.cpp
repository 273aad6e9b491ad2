/*
 * Builds the sphere's world-space shape from a pose and registers the fields that reflection can
 * reach.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ReflectionBuilder.h"

namespace pd {

ColliderShape SphereCollider::shapeAt(const Pose& pose) const {
    const Vec3 worldCenter = pose.position + pose.rotation * scale(pose.scale, center);
    // Absolute values keep mirrored axes from shrinking the result: scale (1, -3, 2) multiplies
    // the radius by 3.
    const float largest = std::max({std::fabs(pose.scale.x), std::fabs(pose.scale.y), std::fabs(pose.scale.z)});
    return ColliderShape::sphere(worldCenter, radius.get() * largest);
}

PD_REFLECT(SphereCollider) {
    r.field("isTrigger", &SphereCollider::isTrigger)
        .field("radius", &SphereCollider::radius)
        .property<bool>("enabled", &Component::enabled, &Component::setEnabled);
}

}  // namespace pd
