#pragma once
// Small value types for positions, directions and rotations.
// Conventions: Y is up, Z is forward, X is right (left-handed, as phone game
// tools use); angles in degrees at the interface, radians inside.

#include <cmath>

namespace pd {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;
constexpr float kRadToDeg = 180.0f / kPi;

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
    float length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;
    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr bool operator==(const Vec3&) const = default;
    // Axis 0, 1 or 2 by number, without reading past `x` as if the members
    // were an array (which the WebAssembly compiler takes at its word).
    constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
    constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }

    float length() const { return std::sqrt(x * x + y * y + z * z); }
    constexpr float lengthSquared() const { return x * x + y * y + z * z; }
    Vec3 normalized() const {
        float l = length();
        return l > 1e-6f ? *this / l : Vec3{};
    }
    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }
constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
constexpr Vec3 lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
// Angle in degrees between two directions, 0 to 180.
float angleBetween(Vec3 a, Vec3 b);
Vec3 moveTowards(Vec3 current, Vec3 target, float maxDistance);

// Unit quaternion rotation. `a * b` applies b first, then a (so
// `parent * local` gives a child's world rotation), and `q * v` rotates v.
// Positive angles: +90 about +Y turns +Z to +X, +90 about +X turns +Z to
// -Y (down), +90 about +Z turns +X to +Y.
struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    static constexpr Quat identity() { return {}; }

    // Euler angles in degrees, applied as Z first, then X, then Y (roll,
    // pitch, yaw), so euler(0, 90, 0) turns forward (+Z) to the right (+X)
    // and a positive pitch looks down. Equal to
    // angleAxis(y, up) * angleAxis(x, right) * angleAxis(z, forward).
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }
    static Quat angleAxis(float degrees, Vec3 axis);
    // The rotation that turns +Z to `forward` with +Y as close to `up` as possible.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    // Spherical interpolation along the shorter arc; t is clamped to 0..1,
    // so a factor of 1 or more gives the rotation b.
    static Quat slerp(Quat a, Quat b, float t);

    // Inverse of euler(): each angle in [0, 360), pitch from the ranges
    // [0, 90] and [270, 360). At a pitch of +-90 (gimbal lock) yaw and roll
    // cannot be told apart: all of the turn goes to yaw and roll reads 0;
    // euler() of the result is still the same rotation.
    Vec3 eulerAngles() const;
    Quat inverse() const { return {-x, -y, -z, w}; }
    Quat normalized() const;
    constexpr bool operator==(const Quat&) const = default;
};

Quat operator*(Quat a, Quat b);
Vec3 operator*(Quat q, Vec3 v);
float angleBetween(Quat a, Quat b);

}  // namespace pd
