/*
 * Scalar functions for interpolation, stepping, wrapping and smoothing. The angle functions build
 * on repeat, and smoothDamp keeps its velocity in the caller's variable.
 */
#include "engine/math/Mathf.h"

#include <algorithm>
#include <cmath>

namespace pd::mathf {

float inverseLerp(float a, float b, float value) {
    if (a == b) return 0.0f;
    // Works for a falling range too: from 10 to 0, the value 2.5 gives 0.75.
    return clamp01((value - a) / (b - a));
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

float repeat(float value, float length) {
    if (length <= 0.0f) return 0.0f;
    // Rounding down lifts negative values: -30 with length 360 gives 330.
    float r = value - std::floor(value / length) * length;
    // Rounding can land exactly on `length` for tiny negative inputs.
    return r >= length ? 0.0f : r;
}

float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20.
    return d > 180.0f ? d - 360.0f : d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    // Also keeps the later division by deltaTime away from zero.
    if (deltaTime <= 0.0f) return current;
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Pade approximation of exp(-x), good to well under a percent for x < 1.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    change = clamp(change, -maxChange, maxChange);
    float limitedTarget = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = limitedTarget + (change + temp) * decay;
    // Never step past the real target.
    if ((target - current > 0.0f) == (result > target)) {
        // The velocity becomes 0 here, so the next call starts at rest.
        result = target;
        velocity = (result - target) / deltaTime;
    }
    return result;
}

}  // namespace pd::mathf
