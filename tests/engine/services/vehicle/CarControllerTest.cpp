/*
 * Cars are driven with simulated keys in a small physics world, and their position, heading and
 * speed are checked after a number of frames. A controller on the car turns key state into motion
 * while canControl is set, and walls, kerb areas and the body's own state limit what comes of it.
 * Each test builds its own engine, and within a test the order of key changes matters, because
 * speed and heading carry over from one stage to the next.
 */
#include <gtest/gtest.h>

#include "engine/services/vehicle/CarController.h"
#include "tests/engine/core/CoreTestSupport.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace pd {
namespace {

using testing::addBody;
using testing::makeBox;
using testing::stepFrames;

TEST(CarController, DrivesOnlyWhenControlledAndWallsStopIt) {
    Engine engine;
    GameObject& car = makeBox(engine, "Car", Vec3(), Vec3(2, 1.5f, 4));
    addBody(car, false);
    auto& controller = car.addComponent<CarController>();
    makeBox(engine, "Wall", Vec3(0, 0, 40), Vec3(20, 3, 1));
    // The key is held before control is given, so the first 60 frames show that input alone does
    // not move the car.
    engine.input().setKey("w", true);
    stepFrames(engine, 60);
    EXPECT_FLOAT_EQ(car.transform().position().z, 0.0f) << "no control, no drive";

    controller.canControl = true;
    stepFrames(engine, 60);
    float afterOneSecond = car.transform().position().z;
    EXPECT_GT(afterOneSecond, 2.0f);
    EXPECT_GT(controller.speed(), 6.0f);
    stepFrames(engine, 600);
    // The wall's near face is at 40 - 0.5 and the car's nose is 2 ahead of its centre, so the
    // centre can reach 37.5; 0.05 is allowed for contact.
    EXPECT_LT(car.transform().position().z, 40.0f - 0.5f - 2.0f + 0.05f) << "the wall stops it";
    EXPECT_GT(car.transform().position().z, 30.0f);
    EXPECT_LT(std::fabs(controller.speed()), 0.5f) << "a stopped body stops the car's own speed";

    // Reverse, then steer: a rolling car turns, a parked one does not.
    engine.input().setKey("w", false);
    // Reversing also takes the car away from the wall, which leaves room for the turn further
    // down.
    engine.input().setKey("s", true);
    stepFrames(engine, 90);
    EXPECT_LT(controller.speed(), 0.0f);
    engine.input().setKey("s", false);
    stepFrames(engine, 200);
    EXPECT_FLOAT_EQ(controller.speed(), 0.0f) << "it rolls out";
    // Steering is held while the car stands still, so the heading must not change until w is
    // pressed.
    engine.input().setKey("d", true);
    stepFrames(engine, 30);
    EXPECT_NEAR(car.transform().eulerAngles().y, 0.0f, 1e-3f);
    engine.input().setKey("w", true);
    stepFrames(engine, 60);
    float heading = car.transform().eulerAngles().y;
    // The two bounds together rule out a left turn, whether its angle reads as negative or as a
    // little under 360.
    EXPECT_GT(heading, 5.0f);
    EXPECT_LT(heading, 180.0f) << "d turns right";

    // w is still held here, so the car has to roll out despite the key.
    controller.canControl = false;
    stepFrames(engine, 400);
    EXPECT_FLOAT_EQ(controller.speed(), 0.0f) << "released, it rolls to a stop";
}

// Driven into a wall at full speed the car stays against it, never rolling
// back as if it bounced; tipped over, it is set back on its wheels.
TEST(CarController, WallsStopWithoutBounceAndATippedCarIsRighted) {
    Engine engine;
    GameObject& car = makeBox(engine, "Car", Vec3(), Vec3(2, 1.5f, 4));
    addBody(car, false);
    auto& controller = car.addComponent<CarController>();
    controller.canControl = true;
    makeBox(engine, "Wall", Vec3(0, 0, 30), Vec3(20, 3, 1));
    engine.input().setKey("w", true);
    stepFrames(engine, 400);
    engine.input().setKey("w", false);
    float against = car.transform().position().z;
    // Stepped one frame at a time, since a brief rebound could be over by the end of a longer run.
    for (int i = 0; i < 30; ++i) {
        stepFrames(engine, 1);
        EXPECT_GE(controller.speed(), 0.0f) << "frame " << i;
    }
    EXPECT_GT(car.transform().position().z, against - 0.05f);

    // A roll of 170 degrees leaves the car almost on its roof, with up().y near -0.98. Two frames
    // later it must be within about 8 degrees of upright.
    car.transform().setRotation(Quat::euler(0, 40, 170));
    stepFrames(engine, 2);
    EXPECT_GT(car.transform().up().y, 0.99f);
}

// Steering at speed turns the car less than at a crawl, so a first-time
// player's full lock at a crossing does not spin it round.
TEST(CarController, SteeringEasesWithSpeed) {
    // Brings a new car up to the given speed, then steers for 10 frames and returns the change in
    // heading. The speed asked for must be one the car can reach, or the loop would not end; 15 is
    // under the maxSpeed of 16.
    auto turnedAfter = [](float speedLimit) {
        Engine engine;
        GameObject& car = makeBox(engine, "Car", Vec3(), Vec3(2, 1.5f, 4));
        addBody(car, false);
        auto& controller = car.addComponent<CarController>();
        controller.canControl = true;
        controller.maxSpeed = 16.0f;
        engine.input().setKey("w", true);
        while (controller.speed() < speedLimit) stepFrames(engine, 1);
        // The drive is released before steering, so both runs coast and differ in their starting
        // speed.
        engine.input().setKey("w", false);
        controller.throttleInput = 0.0f;
        float before = car.transform().eulerAngles().y;
        engine.input().setKey("d", true);
        stepFrames(engine, 10);
        return car.transform().eulerAngles().y - before;
    };
    // Ten frames of the same steering at 15 must turn the car less than 80 percent as far as at 5.
    EXPECT_LT(turnedAfter(15.0f), turnedAfter(5.0f) * 0.8f);
}

TEST(CarController, AKinematicCarStaysPut) {
    Engine engine;
    GameObject& car = makeBox(engine, "Car", Vec3(), Vec3(2, 1.5f, 4));
    addBody(car, true);
    // Control is on and a key is held, so it is the kinematic body that keeps the car in place.
    car.addComponent<CarController>().canControl = true;
    engine.input().setKey("Up", true);
    stepFrames(engine, 60);
    EXPECT_EQ(car.transform().position(), Vec3::zero());
}

// A pavement beside a road, east of x = 3: a car driving north along the road
// keeps its speed until a wheel goes up the kerb, then slows to a crawl over
// a moment, and takes its speed back once down on the road.
TEST(CarController, AWheelOnTheKerbSlowsTheCarToACrawl) {
    struct Case { const char* what; float x; bool slowed; };
    // The wheels stand 0.85 to each side of the centre. At x = 2.10 the right wheel is at 2.95,
    // still on the road although the body, 1 wide on that side, already overhangs to 3.10. At x =
    // 2.20 the wheel is at 3.05 and the kerb counts.
    const Case cases[] = {
        {"on the road", 0.0f, false},
        {"a wheel just off the kerb", 3.0f - 0.85f - 0.05f, false},
        {"one wheel up the kerb", 3.0f - 0.85f + 0.05f, true},
        {"all of it on the pavement", 10.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        GameObject& car = makeBox(engine, "Car", Vec3(c.x, 0, 0), Vec3(2, 1.5f, 4));
        addBody(car, false);
        auto& controller = car.addComponent<CarController>();
        // An area is given as its x range and then its z range; this one is long enough in z for
        // the car to stay beside or on it throughout.
        controller.kerbAreas = {{3.0f, 20.0f, -100.0f, 500.0f}};
        controller.canControl = true;
        engine.input().setKey("w", true);
        stepFrames(engine, 240);
        if (c.slowed) {
            EXPECT_TRUE(controller.onKerb());
            EXPECT_NEAR(controller.speed(), controller.kerbSpeed, 0.05f);
        } else {
            EXPECT_FALSE(controller.onKerb());
            EXPECT_GT(controller.speed(), 15.0f);
        }
    }
}

TEST(CarController, OnTheKerbItSlowsOverAMomentAndSpeedsUpOnceOff) {
    Engine engine;
    GameObject& car = makeBox(engine, "Car", Vec3(), Vec3(2, 1.5f, 4));
    addBody(car, false);
    auto& controller = car.addComponent<CarController>();
    // This strip covers z from 60 to 70 across the car's path. The wheels are 1.35 ahead of and
    // behind the centre, so the front ones reach it at 58.65 and the rear ones leave it at 71.35.
    controller.kerbAreas = {{-10.0f, 10.0f, 60.0f, 70.0f}};  // a pavement across the way
    controller.canControl = true;
    engine.input().setKey("w", true);
    while (car.transform().position().z < 60.0f - 1.35f) stepFrames(engine, 1);
    const float before = controller.speed();
    EXPECT_GT(before, 14.0f);
    // Three frames are enough for some loss of speed, but a sudden drop to kerbSpeed would fail
    // the second check.
    stepFrames(engine, 3);
    EXPECT_LT(controller.speed(), before) << "the kerb takes speed";
    EXPECT_GT(controller.speed(), before - 1.0f) << "but not all at once";
    while (car.transform().position().z < 70.0f + 1.35f) stepFrames(engine, 1);
    // Measured as the rear wheels come off, so the crawl has to last until the whole car is clear.
    EXPECT_NEAR(controller.speed(), controller.kerbSpeed, 0.2f);
    stepFrames(engine, 60);
    EXPECT_GT(controller.speed(), controller.kerbSpeed + 5.0f) << "back on the road it speeds up";
}

}  // namespace
}  // namespace pd
