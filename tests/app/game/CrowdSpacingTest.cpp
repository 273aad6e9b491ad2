// Drawn people keep a shoulder's width apart: the one the player does not
// control steps aside and eases back, never into a wall; the player's own
// figure stays where the rules put it.

#include <gtest/gtest.h>

#include <cmath>

#include "app/game/CrowdSpacing.h"

namespace pd {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

float flatDistance(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

// A walker on the line x = 0 heading +Z, meeting the player standing at
// (0.1, 0, 5), just off the walker's line; returns the closest the two came.
float closestPass(CrowdSpacing& crowd, float& sidewaysAtMeeting, Vec3& lastDrawn) {
    const int player = 0, walker = 0;
    float closest = 1e9f;
    Vec3 playerAt{0.1f, 0, 5};
    for (int frame = 0; frame < 600; ++frame) {
        crowd.begin(kFrame);
        Vec3 at{0, 0, 1.3f * kFrame * static_cast<float>(frame)};
        Vec3 drawnPlayer = crowd.place(&player, playerAt, {1, 0, 0}, true);
        EXPECT_FLOAT_EQ(drawnPlayer.x, playerAt.x);
        EXPECT_FLOAT_EQ(drawnPlayer.z, playerAt.z);
        Vec3 drawn = crowd.place(&walker, at, {0, 0, 1}, false, 1.2f);
        EXPECT_FLOAT_EQ(drawn.z, at.z) << "the step is sideways only: the walk goes on";
        if (std::fabs(at.z - playerAt.z) < 0.05f) sidewaysAtMeeting = drawn.x;
        closest = std::min(closest, flatDistance(drawn, playerAt));
        lastDrawn = drawn;
        crowd.finish();
    }
    return closest;
}

TEST(CrowdSpacing, AWalkerStepsAroundThePlayerAndBackOntoItsWay) {
    CrowdSpacing crowd;
    float sideways = 0;
    Vec3 last;
    float closest = closestPass(crowd, sideways, last);
    EXPECT_GT(closest, 0.55f) << "the walker went through the player";
    EXPECT_LT(sideways, -0.4f) << "the player stood on the walker's right: it passes on the left";
    EXPECT_NEAR(last.x, 0.0f, 0.01f) << "clear of the player, the walker is back on its way";
}

TEST(CrowdSpacing, AStepNeverGoesIntoAWall) {
    CrowdSpacing crowd;
    // A wall along x = -0.5: the walker may not step left, so it passes on the right.
    crowd.setBlocked([](Vec3, Vec3 to) { return to.x < -0.5f; });
    float sideways = 0;
    Vec3 last;
    closestPass(crowd, sideways, last);
    EXPECT_GT(sideways, 0.3f);
    // Walled in on both sides: it stays on its line rather than in a wall.
    CrowdSpacing boxedIn;
    boxedIn.setBlocked([](Vec3, Vec3 to) { return std::fabs(to.x) > 0.2f; });
    closestPass(boxedIn, sideways, last);
    EXPECT_NEAR(sideways, 0.0f, 1e-4f);
}

TEST(CrowdSpacing, TwoStandingStrangersEaseApartAndThoseFarApartStayPut) {
    CrowdSpacing crowd;
    const int a = 0, b = 0, far = 0;
    Vec3 drawnA, drawnB, drawnFar;
    for (int frame = 0; frame < 120; ++frame) {
        crowd.begin(kFrame);
        drawnA = crowd.place(&a, {0, 0, 0}, {0, 0, 1}, false);
        drawnB = crowd.place(&b, {0.2f, 0, 0}, {0, 0, -1}, false);
        drawnFar = crowd.place(&far, {5, 0, 0}, {0, 0, 1}, false);
        crowd.finish();
        if (frame == 1) {
            EXPECT_LT(flatDistance(drawnA, {0, 0, 0}), 0.1f) << "a step eases in, it does not jump";
        }
    }
    EXPECT_GT(flatDistance(drawnA, drawnB), CrowdSpacing::kClearance - 0.05f);
    EXPECT_FLOAT_EQ(drawnFar.x, 5.0f);
}

}  // namespace
}  // namespace pd
