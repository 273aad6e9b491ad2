// Getting into and out of a car: the door is shut before and after, open
// while he passes; he ends in the seat or where the rules put him.

#include <gtest/gtest.h>

#include <cmath>

#include "app/game/CarBoarding.h"

namespace pd {
namespace {

const Vec3 kOutside{-3.8f, 0, 0.2f}, kSeat{-0.42f, 0.17f, -0.2f};

// Distance over the ground only: height is left out, so the checks below say nothing about the y
// of his feet.
float gap(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

TEST(CarBoarding, TheDoorOpensWhileHePassesAndIsShutBeforeAndAfter) {
    // The door follows the same rule in both directions, so one set of checks serves both.
    for (bool gettingIn : {true, false}) {
        SCOPED_TRACE(gettingIn ? "getting in" : "getting out");
        EXPECT_FLOAT_EQ(boardingFrame(gettingIn, 0.0f, kOutside, kSeat).doorDegrees, 0.0f);
        EXPECT_GT(boardingFrame(gettingIn, 0.3f, kOutside, kSeat).doorDegrees, 45.0f);
        EXPECT_FLOAT_EQ(boardingFrame(gettingIn, kBoardingSeconds, kOutside, kSeat).doorDegrees, 0.0f);
        // A time past the end has to hold the last pose, not run the move on.
        EXPECT_FLOAT_EQ(boardingFrame(gettingIn, 1.5f, kOutside, kSeat).doorDegrees, 0.0f) << "and stays shut";
    }
}

// Both directions take the outside point and the seat in the same order; the flag alone decides
// which one is the start.
TEST(CarBoarding, InHeEndsSeatedAndOutHeEndsWhereTheRulesPutHim) {
    const BoardingFrame walkingUp = boardingFrame(true, 0.0f, kOutside, kSeat);
    EXPECT_TRUE(walkingUp.onFoot);
    EXPECT_LT(gap(walkingUp.feet, kOutside), 0.01f) << "from where he stood";
    const BoardingFrame in = boardingFrame(true, kBoardingSeconds, kOutside, kSeat);
    EXPECT_FALSE(in.onFoot) << "seated: the car draws him at the wheel";
    EXPECT_FLOAT_EQ(in.seated, 1.0f);

    // Getting out begins in the state getting in ended with, not on foot, and finishes with seated
    // back at 0.
    EXPECT_FALSE(boardingFrame(false, 0.0f, kOutside, kSeat).onFoot) << "still at the wheel as the door opens";
    const BoardingFrame out = boardingFrame(false, kBoardingSeconds, kOutside, kSeat);
    EXPECT_TRUE(out.onFoot);
    EXPECT_FLOAT_EQ(out.seated, 0.0f);
    EXPECT_LT(gap(out.feet, kOutside), 0.01f);
    EXPECT_FALSE(out.walking) << "standing there until the view is his again";
}

}  // namespace
}  // namespace pd
