#pragma once
// A collider placed in the world: an oriented box or a sphere, with its
// bounds. Every test the world runs (overlap, push-out, ray) works on these,
// so queries, contacts and the navigation grid agree on what is solid.

#include <cstdint>

#include "engine/math/Vec.h"
#include "engine/physics/Aabb.h"

namespace pd {

// World position, rotation and lossy scale of an object, gathered in one
// walk up its hierarchy.
struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale = Vec3::one();
    bool operator==(const Pose&) const = default;
};

enum class ShapeKind : std::uint8_t { Box, Sphere };

struct ColliderShape {
    Aabb bounds;  // first: the broad phase reads little else
    ShapeKind kind = ShapeKind::Box;
    Vec3 center;
    // Unit box axes in world space (also kept for spheres, unused there).
    Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};
    Vec3 halfExtents;
    float radius = 0.0f;

    static ColliderShape box(Vec3 center, Quat rotation, Vec3 halfExtents);
    static ColliderShape sphere(Vec3 center, float radius);

    void translate(Vec3 offset);
    bool contains(Vec3 point) const;
    Vec3 closestPoint(Vec3 point) const;
    // Half the thinnest extent: how far it may move in one go without
    // jumping over anything as thick as itself.
    float thinnestHalf() const;
    bool operator==(const ColliderShape&) const = default;
};

// Touching counts as overlapping.
bool shapesOverlap(const ColliderShape& a, const ColliderShape& b);
bool sphereOverlapsShape(const ColliderShape& shape, Vec3 center, float radius);

// The smallest push that separates `mover` from `obstacle`: `normal` points
// away from the obstacle. False when they do not interpenetrate.
bool penetration(const ColliderShape& mover, const ColliderShape& obstacle, Vec3* normal, float* depth);

// Where a ray (unit `direction`) first enters the shape within
// `maxDistance`. A ray that starts inside a shape does not hit it, so an
// eye inside a volume still sees out of it.
bool rayIntersect(const ColliderShape& shape, Vec3 origin, Vec3 direction, float maxDistance, float* distance,
                  Vec3* normal);

}  // namespace pd
