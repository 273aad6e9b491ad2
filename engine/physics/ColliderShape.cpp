/*
 * Builds world-space boxes and spheres and runs the geometric tests between them and against rays.
 * Overlap and push-out both pass through collide(), which picks a routine by the pair of shape
 * kinds; asking for no normal or depth turns it into a plain yes-or-no test. The public functions
 * add the bounds check and the thresholds around it. The tests rely on what box() and sphere() set
 * up: unit axes, sizes that are not negative, and bounds that enclose the shape.
 */
#include "engine/physics/ColliderShape.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace pd {

namespace {

constexpr float kParallelEpsilon = 1e-6f;
constexpr float kPenetrationEpsilon = 1e-5f;

float component(Vec3 v, int i) { return i == 0 ? v.x : (i == 1 ? v.y : v.z); }

// Half the length of the box's shadow on `axis`.
float projectedRadius(const ColliderShape& box, Vec3 axis) {
    // Each half edge adds the absolute length of its projection, which gives the reach of the
    // furthest corner whatever the direction.
    return box.halfExtents.x * std::fabs(dot(box.axes[0], axis)) + box.halfExtents.y * std::fabs(dot(box.axes[1], axis)) +
           box.halfExtents.z * std::fabs(dot(box.axes[2], axis));
}

// Separating-axis test of two boxes: the face normals of both and the
// cross products of their edges. Fills the axis of least overlap, oriented
// from b towards a.
bool boxBox(const ColliderShape& a, const ColliderShape& b, Vec3* normal, float* depth) {
    // The offset runs from b to a, so the sign of its projection tells which way the axis must
    // point to push a out of b.
    const Vec3 offset = a.center - b.center;
    float best = std::numeric_limits<float>::max();
    Vec3 bestAxis;
    auto test = [&](Vec3 axis) {
        float length = axis.length();
        // Two parallel edges have a cross product near zero, and dividing by its length would give
        // a meaningless axis.
        if (length < kParallelEpsilon) return true;  // parallel edges: covered by the face axes
        axis = axis / length;
        float distance = dot(offset, axis);
        float overlap = projectedRadius(a, axis) + projectedRadius(b, axis) - std::fabs(distance);
        // One axis with a gap proves the boxes apart. Zero overlap passes, so touching boxes
        // count. With half extents of 1 and centres 1.5 apart along an axis, the overlap is 1 + 1
        // - 1.5 = 0.5.
        if (overlap < 0.0f) return false;
        // The strict comparison keeps the earlier axis on a tie, and face normals are tried before
        // edge pairs.
        if (overlap < best) {
            best = overlap;
            bestAxis = distance >= 0.0f ? axis : -axis;
        }
        return true;
    };
    for (const Vec3& axis : a.axes)
        if (!test(axis)) return false;
    for (const Vec3& axis : b.axes)
        if (!test(axis)) return false;
    for (const Vec3& axisA : a.axes)
        for (const Vec3& axisB : b.axes)
            if (!test(cross(axisA, axisB))) return false;
    if (normal) *normal = bestAxis;
    if (depth) *depth = best;
    return true;
}

// Sphere against box; the normal points from the box towards the sphere.
bool sphereBox(Vec3 center, float radius, const ColliderShape& box, Vec3* normal, float* depth) {
    const Vec3 closest = box.closestPoint(center);
    const Vec3 away = center - closest;
    const float distanceSquared = away.lengthSquared();
    if (distanceSquared > radius * radius) return false;
    // Callers pass both outputs or neither, so past this point both can be written.
    if (!normal && !depth) return true;
    const float distance = std::sqrt(distanceSquared);
    // Below this distance the direction from box to sphere is too short to normalise, and the face
    // search further down supplies the normal instead.
    if (distance > 1e-6f) {
        *normal = away / distance;
        *depth = radius - distance;
        return true;
    }
    // The centre is inside the box: leave through the nearest face.
    const Vec3 local = center - box.center;
    // Along each axis, the remaining distance to the nearer face is the half extent minus the
    // offset. With a half extent of 1, an offset of 0.75 leaves 0.25; if that is the smallest, a
    // sphere of radius 0.5 gets a depth of 0.75, enough to bring its whole body out.
    float shallowest = std::numeric_limits<float>::max();
    for (int i = 0; i < 3; ++i) {
        float along = dot(local, box.axes[i]);
        float toFace = component(box.halfExtents, i) - std::fabs(along);
        if (toFace < shallowest) {
            shallowest = toFace;
            *normal = along >= 0.0f ? box.axes[i] : -box.axes[i];
        }
    }
    *depth = radius + shallowest;
    return true;
}

bool sphereSphere(Vec3 centerA, float radiusA, Vec3 centerB, float radiusB, Vec3* normal, float* depth) {
    const Vec3 away = centerA - centerB;
    const float reach = radiusA + radiusB;
    const float distanceSquared = away.lengthSquared();
    if (distanceSquared > reach * reach) return false;
    if (normal || depth) {
        // The square root is put off until a normal is wanted. Spheres with the same centre have
        // no direction between them, so they are parted upwards.
        const float distance = std::sqrt(distanceSquared);
        *normal = distance > 1e-6f ? away / distance : Vec3::up();
        *depth = reach - distance;
    }
    return true;
}

// One entry point for overlap and push-out, so both always agree.
bool collide(const ColliderShape& a, const ColliderShape& b, Vec3* normal, float* depth) {
    if (a.kind == ShapeKind::Sphere && b.kind == ShapeKind::Sphere)
        return sphereSphere(a.center, a.radius, b.center, b.radius, normal, depth);
    if (a.kind == ShapeKind::Sphere) return sphereBox(a.center, a.radius, b, normal, depth);
    if (b.kind == ShapeKind::Sphere) {
        if (!sphereBox(b.center, b.radius, a, normal, depth)) return false;
        // Here the sphere is b, so sphereBox() returned a normal from a to b, and it has to be
        // turned round.
        if (normal) *normal = -*normal;
        return true;
    }
    return boxBox(a, b, normal, depth);
}

}  // namespace

ColliderShape ColliderShape::box(Vec3 center, Quat rotation, Vec3 halfExtents) {
    ColliderShape shape;
    shape.kind = ShapeKind::Box;
    shape.center = center;
    // Normalising first keeps the axes at unit length, which the projections in the other tests
    // depend on.
    const Quat r = rotation.normalized();
    shape.axes[0] = r * Vec3::right();
    shape.axes[1] = r * Vec3::up();
    shape.axes[2] = r * Vec3::forward();
    // A negative scale can make a half extent negative. A box is symmetric about its centre, so
    // dropping the sign leaves the same solid and keeps the -h to h ranges valid.
    shape.halfExtents = {std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)};
    // The bounds reach along a world axis by the sum of what each half edge contributes. A box
    // with half extents of 1 turned 45 degrees about the up axis reaches about 0.707 + 0.707 =
    // 1.414 in x and z.
    Vec3 reach;
    for (int i = 0; i < 3; ++i) {
        const Vec3 a = shape.axes[i] * component(shape.halfExtents, i);
        reach += Vec3(std::fabs(a.x), std::fabs(a.y), std::fabs(a.z));
    }
    shape.bounds = {center - reach, center + reach};
    return shape;
}

ColliderShape ColliderShape::sphere(Vec3 center, float radius) {
    ColliderShape shape;
    shape.kind = ShapeKind::Sphere;
    shape.center = center;
    shape.radius = std::fabs(radius);
    const Vec3 reach(shape.radius, shape.radius, shape.radius);
    shape.bounds = {center - reach, center + reach};
    return shape;
}

// The bounds must move with the centre, because the overlap tests check them first. Axes and sizes
// do not depend on position.
void ColliderShape::translate(Vec3 offset) {
    center += offset;
    bounds = bounds.translated(offset);
}

Vec3 ColliderShape::closestPoint(Vec3 point) const {
    if (kind == ShapeKind::Sphere) {
        const Vec3 away = point - center;
        const float distance = away.length();
        // A point inside is returned unchanged, which also means the division happens just when
        // the distance is greater than the radius and so not zero.
        return distance <= radius ? point : center + away * (radius / distance);
    }
    const Vec3 local = point - center;
    Vec3 result = center;
    for (int i = 0; i < 3; ++i) {
        const float h = component(halfExtents, i);
        // Clamping the offset on each box axis keeps an inside point where it is and pulls an
        // outside one to the surface.
        result += axes[i] * std::clamp(dot(local, axes[i]), -h, h);
    }
    return result;
}

// Points on the surface count as inside.
bool ColliderShape::contains(Vec3 point) const {
    if (kind == ShapeKind::Sphere) return (point - center).lengthSquared() <= radius * radius;
    const Vec3 local = point - center;
    for (int i = 0; i < 3; ++i)
        if (std::fabs(dot(local, axes[i])) > component(halfExtents, i)) return false;
    return true;
}

float ColliderShape::thinnestHalf() const {
    if (kind == ShapeKind::Sphere) return radius;
    return std::min({halfExtents.x, halfExtents.y, halfExtents.z});
}

bool shapesOverlap(const ColliderShape& a, const ColliderShape& b) {
    // The cheap bounds check comes first, so distant pairs skip the exact test.
    return a.bounds.overlaps(b.bounds) && collide(a, b, nullptr, nullptr);
}

bool sphereOverlapsShape(const ColliderShape& shape, Vec3 center, float radius) {
    return collide(ColliderShape::sphere(center, radius), shape, nullptr, nullptr);
}

bool penetration(const ColliderShape& mover, const ColliderShape& obstacle, Vec3* normal, float* depth) {
    if (!mover.bounds.overlaps(obstacle.bounds)) return false;
    // Results go into locals first, so the caller's outputs stay untouched when the answer is
    // false.
    Vec3 n;
    float d = 0.0f;
    // Shapes that merely touch have a depth near zero and are refused here, although
    // shapesOverlap() accepts them.
    if (!collide(mover, obstacle, &n, &d) || d <= kPenetrationEpsilon) return false;
    *normal = n;
    *depth = d;
    return true;
}

bool rayIntersect(const ColliderShape& shape, Vec3 origin, Vec3 direction, float maxDistance, float* distance,
                  Vec3* normal) {
    // The surface counts as inside too, so a ray starting on it reports no hit with this shape.
    if (shape.contains(origin)) return false;
    if (shape.kind == ShapeKind::Sphere) {
        const Vec3 toOrigin = origin - shape.center;
        // With a unit direction the quadratic's leading term is 1 and drops out. From 5 units
        // away, aimed at the centre of a sphere of radius 1: b = -5, c = 24, the discriminant is 1
        // and t = 5 - 1 = 4.
        const float b = dot(toOrigin, direction);
        const float c = toOrigin.lengthSquared() - shape.radius * shape.radius;
        const float discriminant = b * b - c;
        if (discriminant < 0.0f) return false;
        const float t = -b - std::sqrt(discriminant);
        // A sphere behind the origin gives a negative t.
        if (t < 0.0f || t > maxDistance) return false;
        *distance = t;
        *normal = ((origin + direction * t) - shape.center).normalized();
        return true;
    }
    // Slabs in the box's own frame.
    const Vec3 local = origin - shape.center;
    // The ray is inside the box where its intervals for the three axes overlap. Starting at 0 and
    // maxDistance drops boxes behind the origin or out of range.
    float enter = 0.0f;
    float leave = maxDistance;
    Vec3 enterNormal;
    for (int i = 0; i < 3; ++i) {
        const float start = dot(local, shape.axes[i]);
        const float speed = dot(direction, shape.axes[i]);
        const float h = component(shape.halfExtents, i);
        // A ray running along the slab never crosses its faces, so it either stays between them or
        // misses, and the division is avoided.
        if (std::fabs(speed) < 1e-9f) {
            if (std::fabs(start) > h) return false;
            continue;
        }
        float t0 = (-h - start) / speed;
        float t1 = (h - start) / speed;
        // Entering through the face the ray approaches: its normal faces the ray.
        Vec3 faceNormal = speed > 0.0f ? -shape.axes[i] : shape.axes[i];
        // A negative speed meets the faces in reverse: with start 5, speed -1 and h 1, t0 is 6 and
        // t1 is 4, so they are swapped.
        if (t0 > t1) std::swap(t0, t1);
        // The last slab entered decides the hit point and its normal. The origin lies outside the
        // box, so at least one axis either sets this or ends in a miss.
        if (t0 > enter) {
            enter = t0;
            enterNormal = faceNormal;
        }
        leave = std::min(leave, t1);
        if (enter > leave) return false;
    }
    *distance = enter;
    *normal = enterNormal;
    return true;
}

}  // namespace pd
