/*
 * Places the box in the world and lists its reflected members.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/ReflectionBuilder.h"

namespace pd {

ColliderShape BoxCollider::shapeAt(const Pose& pose) const {
    const Vec3 worldCenter = pose.position + pose.rotation * scale(pose.scale, center);
    // Size is the full extent: 2 at scale 3 gives a half extent of 3.
    return ColliderShape::box(worldCenter, pose.rotation, scale(pose.scale, size.get()) * 0.5f);
}

PD_REFLECT(BoxCollider) {
    r.field("isTrigger", &BoxCollider::isTrigger).property<bool>("enabled", &Component::enabled, &Component::setEnabled);
}

}  // namespace pd
