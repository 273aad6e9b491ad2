#pragma once
// Scalar helpers that the cameras and characters share. Angles are degrees.

namespace pd::mathf {

// The smallest positive float, the threshold under which the game counts as
// paused (a time scale of exactly 0, not the 0.001 of a pause menu).
inline constexpr float kEpsilon = 1.401298464324817e-45f;

constexpr float clamp(float value, float low, float high) {
    return value < low ? low : (value > high ? high : value);
}
constexpr float clamp01(float value) { return clamp(value, 0.0f, 1.0f); }
// Linear interpolation with t clamped to 0..1.
constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
// Where value sits between a and b, clamped to 0..1 (0 when a == b).
float inverseLerp(float a, float b, float value);
// Steps current towards target by at most maxDelta, never past it.
float moveTowards(float current, float target, float maxDelta);
// value wrapped into [0, length).
float repeat(float value, float length);
// Shortest signed turn from `current` to `target`, in (-180, 180].
float deltaAngle(float current, float target);
// Interpolates along the shortest turn; 350 -> 10 passes through 0, not 180.
float lerpAngle(float a, float b, float t);
// Critically damped spring towards target that reaches it in about
// smoothTime seconds and never overshoots; velocity carries between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);

}  // namespace pd::mathf
