/*
 * Carries one ray hit, with a non-owning collider pointer.
 */
#pragma once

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
