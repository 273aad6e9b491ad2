/*
 * Pins down the numeric helpers on small worked cases: angles that wrap, blends that clamp their
 * factor, and steps that end on their target. Only smoothDamp carries state from call to call, so
 * it is run over many frames and not checked on single values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"

namespace pd {
namespace {

TEST(Mathf, AnglesWrapTheShortWayRound) {
    struct Case { float from, to, delta; };
    // Differences fall above -180 and up to 180, so a half turn reads +180 either way. From 720 to
    // 45 is -675, and two full turns added give 45.
    const Case cases[] = {
        {350, 10, 20}, {10, 350, -20}, {0, 180, 180}, {0, -180, 180}, {720, 45, 45}, {-90, 90, 180}, {30, 30, 0},
    };
    for (const Case& c : cases) EXPECT_FLOAT_EQ(mathf::deltaAngle(c.from, c.to), c.delta) << c.from << " -> " << c.to;
    EXPECT_NEAR(mathf::repeat(mathf::lerpAngle(350, 10, 0.5f), 360), 0.0f, 1e-4f);
    // The result is not wrapped: 350 plus the full 20 degree difference gives 370.
    EXPECT_FLOAT_EQ(mathf::lerpAngle(350, 10, 2.0f), 370.0f) << "factor clamps at 1";
    EXPECT_FLOAT_EQ(mathf::repeat(-30, 360), 330.0f);
    EXPECT_GE(mathf::repeat(-1e-9f, 360), 0.0f);
    // Adding 360 to so small a negative number rounds to exactly 360 in a float, which would break
    // the rule that the result stays below the length.
    EXPECT_LT(mathf::repeat(-1e-9f, 360), 360.0f);
}

TEST(Mathf, InterpolationClampsItsFactor) {
    EXPECT_FLOAT_EQ(mathf::lerp(0, -45, 0.5f), -22.5f);
    EXPECT_FLOAT_EQ(mathf::lerp(0, 75, 3.0f), 75.0f);
    EXPECT_FLOAT_EQ(mathf::lerp(0, 75, -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(mathf::clamp(-50, -45, 75), -45.0f);
    EXPECT_FLOAT_EQ(mathf::clamp(80, -45, 75), 75.0f);
    EXPECT_FLOAT_EQ(mathf::inverseLerp(2, 4, 3), 0.5f);
    // Equal ends leave a range of zero to divide by, and the answer is defined as 0.
    EXPECT_FLOAT_EQ(mathf::inverseLerp(2, 2, 3), 0.0f);
}

TEST(Mathf, MoveTowardsStopsOnTheTarget) {
    EXPECT_FLOAT_EQ(mathf::moveTowards(0, 1, 0.25f), 0.25f);
    // A full step would reach 1.15, so the value lands on the target instead.
    EXPECT_FLOAT_EQ(mathf::moveTowards(0.9f, 1, 0.25f), 1.0f);
    EXPECT_FLOAT_EQ(mathf::moveTowards(0, -1, 0.25f), -0.25f);
}

TEST(Mathf, SmoothDampArrivesWithoutOvershoot) {
    for (float target : {10.0f, -10.0f}) {
        float value = 0, velocity = 0;
        float furthest = 0;
        // 600 frames are 10 s, twenty times the smoothing time, and the furthest value seen in
        // either direction reveals any overshoot on the way.
        for (int frame = 0; frame < 600; ++frame) {
            value = mathf::smoothDamp(value, target, velocity, 0.5f, 1.0f / 60);
            furthest = target > 0 ? std::max(furthest, value) : std::min(furthest, value);
        }
        EXPECT_NEAR(value, target, 1e-3f);
        EXPECT_LE(std::fabs(furthest), std::fabs(target) + 1e-4f);
    }
    // About smoothTime to get most of the way there.
    float value = 0, velocity = 0;
    for (int frame = 0; frame < 30; ++frame) value = mathf::smoothDamp(value, 1, velocity, 0.5f, 1.0f / 60);
    EXPECT_GT(value, 0.5f);
    EXPECT_LT(value, 1.0f);
    // No time passing changes nothing.
    EXPECT_FLOAT_EQ(mathf::smoothDamp(3, 5, velocity, 0.5f, 0), 3.0f);
}

}  // namespace
}  // namespace pd
