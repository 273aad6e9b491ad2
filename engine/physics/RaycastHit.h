#pragma once
// What a ray or a sweep met: the collider, where, its surface normal and how far.

#include "engine/math/Vec.h"

namespace pd {

class Collider;

struct RaycastHit {
    Collider* collider = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0.0f;
};

}  // namespace pd
