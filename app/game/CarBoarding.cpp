#include "app/game/CarBoarding.h"

#include <algorithm>
#include <cmath>

namespace pd {

namespace {

// Where he stands in the open doorway, facing the car, before he sits.
constexpr Vec3 kDoorway{-1.25f, 0, -0.15f};
constexpr float kDoorOpen = 68.0f;

float phase(float t, float from, float to) {
    float x = std::clamp((t - from) / (to - from), 0.0f, 1.0f);
    return x * x * (3 - 2 * x);
}

Vec3 mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }

float headingTowards(Vec3 from, Vec3 to, float otherwise) {
    Vec3 d = to - from;
    return d.x * d.x + d.z * d.z > 1e-4f ? std::atan2(d.x, d.z) * 57.2958f : otherwise;
}

}  // namespace

BoardingFrame boardingFrame(bool gettingIn, float seconds, Vec3 outside, Vec3 seat) {
    BoardingFrame f;
    outside.y = 0;
    // The door: open over a fifth of a second, shut over the last quarter.
    f.doorDegrees = kDoorOpen * phase(seconds, 0.0f, 0.2f) * (1.0f - phase(seconds, 0.5f, kBoardingSeconds));
    const float intoCar = 90.0f;  // facing across the car, through the door
    if (gettingIn) {
        // Up to the doorway, then in and down into the seat.
        const float walk = phase(seconds, 0.0f, 0.25f), sit = phase(seconds, 0.22f, 0.5f);
        f.onFoot = sit < 1.0f;
        f.walking = walk > 0 && walk < 1;
        f.feet = mix(mix(outside, kDoorway, walk), seat, sit);
        f.heading = walk < 1 ? headingTowards(outside, kDoorway, intoCar) : intoCar * (1 - sit);
        f.seated = sit;
        return f;
    }
    // Up out of the seat into the doorway, then away to where the rules put him.
    const float rise = phase(seconds, 0.1f, 0.35f), walk = phase(seconds, 0.35f, 0.6f);
    f.onFoot = rise > 0;
    f.walking = walk > 0 && walk < 1;
    f.feet = mix(mix(seat, kDoorway, rise), outside, walk);
    f.heading = rise < 1 ? -intoCar * rise : headingTowards(kDoorway, outside, -intoCar);
    f.seated = 1 - rise;
    return f;
}

}  // namespace pd
