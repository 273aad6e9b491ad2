#pragma once
// Axis-aligned world bounds: the currency of the broad phase.

#include <cmath>

#include "engine/math/Vec.h"

namespace pd {

struct Aabb {
    Vec3 min;
    Vec3 max;

    // Touching counts as overlapping, as it does for the shapes themselves.
    bool overlaps(const Aabb& other) const {
        return min.x <= other.max.x && max.x >= other.min.x && min.y <= other.max.y && max.y >= other.min.y &&
               min.z <= other.max.z && max.z >= other.min.z;
    }
    bool contains(Vec3 p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z && p.z <= max.z;
    }
    bool isFinite() const {
        return std::isfinite(min.x) && std::isfinite(min.y) && std::isfinite(min.z) && std::isfinite(max.x) &&
               std::isfinite(max.y) && std::isfinite(max.z);
    }
    Aabb expanded(float margin) const { return {min - Vec3(margin, margin, margin), max + Vec3(margin, margin, margin)}; }
    Aabb translated(Vec3 offset) const { return {min + offset, max + offset}; }
    Vec3 center() const { return (min + max) * 0.5f; }
    bool operator==(const Aabb&) const = default;
};

}  // namespace pd
