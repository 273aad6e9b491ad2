#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

#include "engine/math/Vec.h"

namespace pd {
namespace {

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << "x";
    EXPECT_NEAR(actual.y, expected.y, tolerance) << "y";
    EXPECT_NEAR(actual.z, expected.z, tolerance) << "z";
}

// Two quaternions are the same rotation when they move every basis vector alike.
void expectSameRotation(Quat a, Quat b, float tolerance = 1e-3f) {
    for (Vec3 v : {Vec3::right(), Vec3::up(), Vec3::forward()}) expectNear(a * v, b * v, tolerance);
}

TEST(QuatConventions, SingleAxisTurnsGoTheDocumentedWay) {
    struct Case { Vec3 euler; Vec3 input; Vec3 expected; const char* what; };
    const Case cases[] = {
        {{0, 90, 0}, Vec3::forward(), Vec3::right(), "yaw right"},
        {{0, -90, 0}, Vec3::forward(), -Vec3::right(), "yaw left"},
        {{90, 0, 0}, Vec3::forward(), -Vec3::up(), "positive pitch looks down"},
        {{-45, 0, 0}, Vec3::forward(), Vec3{0, 0.70710678f, 0.70710678f}, "negative pitch looks up"},
        {{0, 0, 90}, Vec3::right(), Vec3::up(), "roll"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectNear(Quat::euler(c.euler) * c.input, c.expected);
    }
}

TEST(QuatConventions, EulerAppliesRollThenPitchThenYaw) {
    // Roll first sends up to -X; the yaw then carries -X round to +Z. Any
    // other order leaves up pointing elsewhere.
    expectNear(Quat::euler(0, 90, 90) * Vec3::up(), Vec3::forward());
    // Pitch before yaw: looking down stays down whatever the yaw.
    expectNear(Quat::euler(90, 90, 0) * Vec3::forward(), -Vec3::up());
    // Pitch happens in the yawed frame, so a yawed, pitched camera looks down
    // along its own heading.
    expectNear(Quat::euler(45, 90, 0) * Vec3::forward(), Vec3{0.70710678f, -0.70710678f, 0});
    expectSameRotation(Quat::euler(30, 40, 50),
                       Quat::angleAxis(40, Vec3::up()) * Quat::angleAxis(30, Vec3::right()) *
                           Quat::angleAxis(50, Vec3::forward()));
}

TEST(QuatConventions, ProductAppliesTheRightOperandFirst) {
    Quat yaw = Quat::euler(0, 90, 0), pitch = Quat::euler(90, 0, 0);
    Vec3 v = Vec3::right();
    expectNear((yaw * pitch) * v, yaw * (pitch * v));
    // And the two orders really differ for this pair.
    EXPECT_GT(distance((yaw * pitch) * v, (pitch * yaw) * v), 0.5f);
}

TEST(QuatConventions, EulerAnglesReadBackInZeroTo360) {
    struct Case { Vec3 in; Vec3 out; };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{-45, 0, 0}, {315, 0, 0}},
        {{10, -20, -30}, {10, 340, 330}},
        {{0, 370, 0}, {0, 10, 0}},
        {{89, 180, 0}, {89, 180, 0}},
    };
    for (const Case& c : cases) {
        Vec3 e = Quat::euler(c.in).eulerAngles();
        SCOPED_TRACE(::testing::Message() << c.in.x << "," << c.in.y << "," << c.in.z);
        expectNear(e, c.out, 2e-2f);
        for (float a : {e.x, e.y, e.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
    }
}

TEST(QuatConventions, EulerAnglesIsTheInverseOfEulerForRandomRotations) {
    std::mt19937 rng(20240611);
    std::uniform_real_distribution<float> pitch(-89.0f, 89.0f), turn(0.0f, 359.9f);
    for (int i = 0; i < 500; ++i) {
        Vec3 in{pitch(rng), turn(rng), turn(rng)};
        Vec3 back = Quat::euler(in).eulerAngles();
        Vec3 expected{in.x < 0 ? in.x + 360.0f : in.x, in.y, in.z};
        SCOPED_TRACE(::testing::Message() << in.x << "," << in.y << "," << in.z);
        // Near-360 values may read back as 0: compare on the circle.
        for (int axis = 0; axis < 3; ++axis) {
            float a = (&back.x)[axis], b = (&expected.x)[axis];
            float d = std::fmod(std::fabs(a - b), 360.0f);
            EXPECT_LT(std::min(d, 360.0f - d), 0.05f) << "axis " << axis;
        }
    }
}

TEST(QuatConventions, GimbalLockFoldsTheTurnIntoYawButKeepsTheRotation) {
    for (float pitch : {90.0f, -90.0f}) {
        Quat q = Quat::euler(pitch, 30, 20);
        Vec3 e = q.eulerAngles();
        EXPECT_NEAR(e.z, 0.0f, 1e-3f);
        EXPECT_NEAR(e.x, pitch > 0 ? 90.0f : 270.0f, 0.1f);
        expectSameRotation(Quat::euler(e), q);
    }
}

TEST(QuatConventions, LookRotationAimsForwardAndKeepsUpUp) {
    Vec3 direction = Vec3{3, -1, 2}.normalized();
    Quat q = Quat::lookRotation(direction);
    expectNear(q * Vec3::forward(), direction);
    EXPECT_NEAR(dot(q * Vec3::right(), Vec3::up()), 0.0f, 1e-5f) << "no roll";
    EXPECT_GT((q * Vec3::up()).y, 0.0f);
    // A flipped up vector turns the object upside down.
    EXPECT_LT((Quat::lookRotation(direction, -Vec3::up()) * Vec3::up()).y, 0.0f);
    // Degenerate input does not produce garbage.
    expectSameRotation(Quat::lookRotation(Vec3::zero()), Quat::identity());
    expectNear(Quat::lookRotation(Vec3::up()) * Vec3::forward(), Vec3::up());
}

TEST(QuatConventions, SlerpClampsItsFactorAndTakesTheShortArc) {
    Quat a = Quat::euler(0, 10, 0), b = Quat::euler(0, 350, 0);
    expectSameRotation(Quat::slerp(a, b, 0.5f), Quat::identity());
    expectSameRotation(Quat::slerp(a, b, 11.0f), b);
    expectSameRotation(Quat::slerp(a, b, -3.0f), a);
    // The same rotation given with the opposite sign interpolates the same way.
    Quat negB{-b.x, -b.y, -b.z, -b.w};
    expectSameRotation(Quat::slerp(a, negB, 0.25f), Quat::euler(0, 5, 0));
}

}  // namespace
}  // namespace pd
