/*
 * Builds the renderer's transforms and applies them to points and directions. The element at a
 * given row and column sits at m[col * 4 + row], so a translation lives in m[12] to m[14].
 * Builders start from the identity that a default Mat4 holds. In a product the right-hand matrix
 * acts first, which viewFrom relies on.
 */
#include "app/game/Mat4.h"

#include <cmath>

namespace pd {

Mat4 operator*(const Mat4& a, const Mat4& b) {
    Mat4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    return r;
}

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

// Gives a pure rotation only for a unit quaternion.
Mat4 Mat4::rotation(Quat q) {
    Mat4 r;
    float x = q.x, y = q.y, z = q.z, w = q.w;
    r.m[0] = 1 - 2 * (y * y + z * z);
    r.m[1] = 2 * (x * y + z * w);
    r.m[2] = 2 * (x * z - y * w);
    r.m[4] = 2 * (x * y - z * w);
    r.m[5] = 1 - 2 * (x * x + z * z);
    r.m[6] = 2 * (y * z + x * w);
    r.m[8] = 2 * (x * z + y * w);
    r.m[9] = 2 * (y * z - x * w);
    r.m[10] = 1 - 2 * (x * x + y * y);
    return r;
}

Mat4 Mat4::scaling(Vec3 s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

// Equals translation * rotation * scaling: multiplying the rotation's columns by s applies the
// scale before the turn.
Mat4 Mat4::trs(Vec3 t, Quat q, Vec3 s) {
    Mat4 r = rotation(q);
    for (int i = 0; i < 3; ++i) {
        r.m[i] *= s.x;
        r.m[4 + i] *= s.y;
        r.m[8 + i] *= s.z;
    }
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::perspective(float verticalFovDegrees, float aspect, float nearClip, float farClip) {
    Mat4 r;
    float f = 1.0f / std::tan(verticalFovDegrees * 0.5f * kDegToRad);
    r.m[0] = f / aspect;
    r.m[5] = f;
    r.m[10] = (farClip + nearClip) / (farClip - nearClip);
    // Copies view z into w for the perspective divide. With near 1 and far 3, m[10] is 2 and m[14]
    // is -3, so z = 1 gives -1/1 and z = 3 gives 3/3.
    r.m[11] = 1.0f;
    r.m[14] = -2.0f * farClip * nearClip / (farClip - nearClip);
    r.m[15] = 0.0f;
    return r;
}

Mat4 Mat4::orthographic(float left, float right, float bottom, float top) {
    Mat4 r;
    r.m[0] = 2.0f / (right - left);
    r.m[5] = 2.0f / (top - bottom);
    r.m[10] = -1.0f;
    r.m[12] = -(right + left) / (right - left);
    r.m[13] = -(top + bottom) / (top - bottom);
    return r;
}

Mat4 Mat4::viewFrom(Vec3 position, Quat rotation) {
    return Mat4::rotation(rotation.inverse()) * Mat4::translation(-position);
}

Vec3 Mat4::transformPoint(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::transformDirection(Vec3 d) const {
    return {m[0] * d.x + m[4] * d.y + m[8] * d.z, m[1] * d.x + m[5] * d.y + m[9] * d.z,
            m[2] * d.x + m[6] * d.y + m[10] * d.z};
}

// Two negative scales cancel out, and a flattened matrix (determinant 0) does not count as
// mirrored.
bool Mat4::mirrors() const {
    float det = m[0] * (m[5] * m[10] - m[9] * m[6]) - m[4] * (m[1] * m[10] - m[9] * m[2]) +
                m[8] * (m[1] * m[6] - m[5] * m[2]);
    return det < 0;
}

}  // namespace pd
