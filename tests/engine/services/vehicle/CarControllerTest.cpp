/*
 * Drives a car with simulated keys and checks its position, speed and heading after set numbers of
 * frames. The controller's own speed and the physics body have to agree: a wall that stops the
 * body must also bring the speed down. The first test is one continuous run, so each stage starts
 * from the position, speed and held keys the previous one left.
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
    // The key stays held while canControl is still false, so only that flag keeps the car still.
    engine.input().setKey("w", true);
    stepFrames(engine, 60);
    EXPECT_FLOAT_EQ(car.transform().position().z, 0.0f) << "no control, no drive";

    controller.canControl = true;
    stepFrames(engine, 60);
    float afterOneSecond = car.transform().position().z;
    EXPECT_GT(afterOneSecond, 2.0f);
    EXPECT_GT(controller.speed(), 6.0f);
    stepFrames(engine, 600);
    // The wall's near face at 39.5 less half the car's length gives 37.5, plus 0.05 of tolerance.
    // The lower bound of 30 shows that the car really got to the wall.
    EXPECT_LT(car.transform().position().z, 40.0f - 0.5f - 2.0f + 0.05f) << "the wall stops it";
    EXPECT_GT(car.transform().position().z, 30.0f);
    EXPECT_LT(std::fabs(controller.speed()), 0.5f) << "a stopped body stops the car's own speed";

    // Reverse, then steer: a rolling car turns, a parked one does not.
    engine.input().setKey("w", false);
    engine.input().setKey("s", true);
    stepFrames(engine, 90);
    EXPECT_LT(controller.speed(), 0.0f);
    engine.input().setKey("s", false);
    stepFrames(engine, 200);
    EXPECT_FLOAT_EQ(controller.speed(), 0.0f) << "it rolls out";
    engine.input().setKey("d", true);
    stepFrames(engine, 30);
    // Only d is held and the speed is zero, so the heading must not change; w then gets the car
    // rolling with d still down.
    EXPECT_NEAR(car.transform().eulerAngles().y, 0.0f, 1e-3f);
    engine.input().setKey("w", true);
    stepFrames(engine, 60);
    float heading = car.transform().eulerAngles().y;
    EXPECT_GT(heading, 5.0f);
    EXPECT_LT(heading, 180.0f) << "d turns right";

    // Both w and d are still held here, so the stop comes from losing control and not from
    // releasing keys.
    controller.canControl = false;
    stepFrames(engine, 400);
    EXPECT_FLOAT_EQ(controller.speed(), 0.0f) << "released, it rolls to a stop";
}

TEST(CarController, AKinematicCarStaysPut) {
    Engine engine;
    GameObject& car = makeBox(engine, "Car", Vec3(), Vec3(2, 1.5f, 4));
    addBody(car, true);
    car.addComponent<CarController>().canControl = true;
    engine.input().setKey("Up", true);
    stepFrames(engine, 60);
    EXPECT_EQ(car.transform().position(), Vec3::zero());
}

}  // namespace
}  // namespace pd
