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
    engine.input().setKey("w", true);
    stepFrames(engine, 60);
    EXPECT_FLOAT_EQ(car.transform().position().z, 0.0f) << "no control, no drive";

    controller.canControl = true;
    stepFrames(engine, 60);
    float afterOneSecond = car.transform().position().z;
    EXPECT_GT(afterOneSecond, 2.0f);
    EXPECT_GT(controller.speed(), 6.0f);
    stepFrames(engine, 600);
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
    EXPECT_NEAR(car.transform().eulerAngles().y, 0.0f, 1e-3f);
    engine.input().setKey("w", true);
    stepFrames(engine, 60);
    float heading = car.transform().eulerAngles().y;
    EXPECT_GT(heading, 5.0f);
    EXPECT_LT(heading, 180.0f) << "d turns right";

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
    for (int i = 0; i < 30; ++i) {
        stepFrames(engine, 1);
        EXPECT_GE(controller.speed(), 0.0f) << "frame " << i;
    }
    EXPECT_GT(car.transform().position().z, against - 0.05f);

    car.transform().setRotation(Quat::euler(0, 40, 170));
    stepFrames(engine, 2);
    EXPECT_GT(car.transform().up().y, 0.99f);
}

// Steering at speed turns the car less than at a crawl, so a first-time
// player's full lock at a crossing does not spin it round.
TEST(CarController, SteeringEasesWithSpeed) {
    auto turnedAfter = [](float speedLimit) {
        Engine engine;
        GameObject& car = makeBox(engine, "Car", Vec3(), Vec3(2, 1.5f, 4));
        addBody(car, false);
        auto& controller = car.addComponent<CarController>();
        controller.canControl = true;
        controller.maxSpeed = 16.0f;
        engine.input().setKey("w", true);
        while (controller.speed() < speedLimit) stepFrames(engine, 1);
        engine.input().setKey("w", false);
        controller.throttleInput = 0.0f;
        float before = car.transform().eulerAngles().y;
        engine.input().setKey("d", true);
        stepFrames(engine, 10);
        return car.transform().eulerAngles().y - before;
    };
    EXPECT_LT(turnedAfter(15.0f), turnedAfter(5.0f) * 0.8f);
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
