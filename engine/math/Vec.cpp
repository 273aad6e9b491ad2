/*
 * Vector and quaternion operations: angles, stepping, building rotations, blending them and
 * reading Euler angles back. Quat::euler chains three angleAxis turns through the quaternion
 * product, and eulerAngles takes the same order apart. The product and the vector rotation do not
 * normalize, so they rely on unit quaternions to keep lengths unchanged.
 */
#include "engine/math/Vec.h"

#include <algorithm>

namespace pd {

float angleBetween(Vec3 a, Vec3 b) {
    float denominator = std::sqrt(a.lengthSquared() * b.lengthSquared());
    // A direction of almost no length has no angle, so the answer is 0 rather than a division by
    // zero.
    if (denominator < 1e-12f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos would return NaN.
    float c = std::clamp(dot(a, b) / denominator, -1.0f, 1.0f);
    return std::acos(c) * kRadToDeg;
}

Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 delta = target - current;
    float d = delta.length();
    // The second test keeps the division below away from a zero length.
    if (d <= maxDistance || d < 1e-9f) return target;
    return current + delta / d * maxDistance;
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    // Quaternions store half the angle: 90 degrees about Y gives y and w of about 0.707.
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // yaw * pitch * roll: roll (Z) is applied first, yaw (Y) last.
    return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) * angleAxis(zDeg, Vec3::forward());
}

Quat Quat::normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-9f) return identity();
    return {x / l, y / l, z / l, w / l};
}

Quat operator*(Quat a, Quat b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y,
            a.w * b.y - a.x * b.z + a.y * b.w + a.z * b.x,
            a.w * b.z + a.x * b.y - a.y * b.x + a.z * b.w,
            a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quat q, Vec3 v) {
    Vec3 u{q.x, q.y, q.z};
    // For a unit q this equals q * v * inverse(q), at the cost of two cross products.
    Vec3 t = cross(u, v) * 2.0f;
    return v + t * q.w + cross(u, t);
}

float angleBetween(Quat a, Quat b) {
    // q and -q are the same rotation, so the sign is dropped. The dot product is the cosine of
    // half the angle, hence the doubling below.
    float d = std::fabs(a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w);
    d = std::min(d, 1.0f);
    return 2.0f * std::acos(d) * kRadToDeg;
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.lengthSquared() < 1e-12f) return identity();
    Vec3 r = cross(up, f);
    if (r.lengthSquared() < 1e-12f) {
        // Looking straight along `up`: pick any perpendicular right axis.
        r = cross(Vec3::forward(), f);
        // When `up` itself lies along Z, so does f, and the cross product above is zero as well; X
        // is then perpendicular.
        if (r.lengthSquared() < 1e-12f) r = Vec3::right();
    }
    r = r.normalized();
    Vec3 u = cross(f, r);
    // Columns of the rotation matrix are r, u, f.
    float m00 = r.x, m01 = u.x, m02 = f.x;
    float m10 = r.y, m11 = u.y, m12 = f.y;
    float m20 = r.z, m21 = u.z, m22 = f.z;
    float trace = m00 + m11 + m22;
    Quat q;
    // Each branch solves first for a component that is large enough to divide by, and s is four
    // times that component. A half turn about Y has diagonal -1, 1, -1 and trace -1, so the Y
    // branch runs with s = 4 and y = 1.
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2.0f;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2.0f;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2.0f;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    float c = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    // Negating b keeps its rotation but makes the blend take the shorter arc.
    if (c < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        c = -c;
    }
    // For nearly equal rotations sin(theta) approaches zero, so a normalized straight blend
    // replaces the division by it.
    if (c > 0.9995f) {
        return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
            .normalized();
    }
    float theta = std::acos(c);
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

static float wrapDegrees(float d) {
    d = std::fmod(d, 360.0f);
    if (d < 0) d += 360.0f;
    // A tiny negative angle plus 360 can round to exactly 360, which must read as 0.
    if (d >= 360.0f) d -= 360.0f;
    return d;
}

Vec3 Quat::eulerAngles() const {
    // Decompose R = Ry * Rx * Rz. Row 1, column 2 of R is -sin(pitch).
    Quat q = normalized();
    float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    float sinPitch = std::clamp(-m12, -1.0f, 1.0f);
    float pitch = std::asin(sinPitch);
    float yaw, roll;
    if (std::fabs(sinPitch) < 0.9999f) {
        float m02 = 2.0f * (q.x * q.z + q.w * q.y);
        float m22 = 1.0f - 2.0f * (q.x * q.x + q.y * q.y);
        float m10 = 2.0f * (q.x * q.y + q.w * q.z);
        float m11 = 1.0f - 2.0f * (q.x * q.x + q.z * q.z);
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Gimbal lock: fold all of the turn into yaw.
        float m00 = 1.0f - 2.0f * (q.y * q.y + q.z * q.z);
        float m20 = 2.0f * (q.x * q.z - q.w * q.y);
        // With roll taken as 0, the first column of R holds cos(yaw) in row 0 and -sin(yaw) in row
        // 2, which gives the yaw back.
        yaw = std::atan2(-m20, m00);
        roll = 0.0f;
    }
    return {wrapDegrees(pitch * kRadToDeg), wrapDegrees(yaw * kRadToDeg), wrapDegrees(roll * kRadToDeg)};
}

}  // namespace pd
