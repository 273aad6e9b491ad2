#pragma once
// Column-major 4x4 matrices for the renderer, as GL takes them.

#include "engine/math/Vec.h"

namespace pd {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static Mat4 translation(Vec3 t);
    static Mat4 rotation(Quat q);
    static Mat4 scaling(Vec3 s);
    static Mat4 trs(Vec3 t, Quat q, Vec3 s);
    // Looks along +Z (the engine's forward) with Y up; depth maps to -1..1.
    static Mat4 perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip);
    static Mat4 orthographic(float left, float right, float bottom, float top);
    // The inverse of a rotation-and-translation placement (a camera).
    static Mat4 viewFrom(Vec3 position, Quat rotation);

    Vec3 transformPoint(Vec3 p) const;
    Vec3 transformDirection(Vec3 d) const;
    // Sign of the upper 3x3 determinant: negative scales flip the winding.
    bool mirrors() const;
};

Mat4 operator*(const Mat4& a, const Mat4& b);

}  // namespace pd
