/*
 * Drives a car through on-screen pedals with simulated touches and checks what reaches the car
 * controllers. The fixture loads the game, frees both cars and wires four hold buttons to a pedal
 * component that knows the manager. Only the car whose controller has canControl set may receive
 * pedal input. Frames must run between a touch and its check, except where letting go has to be
 * immediate.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/vehicle/CarController.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/DrivePedals.h"
#include "game/gameplay/GameManager.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace pd {
namespace {

// Used both to place a button and to touch it, so the two cannot drift apart. Buttons are 180
// wide: this one spans x from 1010 to 1190 and the brake at 900 spans 810 to 990, so no touch hits
// both.
constexpr Vec2 kAccelerate{1100, 100};
constexpr Vec2 kSteerLeft{100, 100};

// The gameplay fixture with both cars free to roll, car 1 handed to the
// player and car 2 parked, and a pedal panel wired to the manager.
class DrivePedalsFixture : public ::testing::Test {
protected:
    Engine engine;
    testing::GameplayFixture game{engine};
    GameObject* panel = nullptr;

    void SetUp() override {
        game.load();
        // The brief is read: while it is open it takes every touch.
        game.manager->MainObjectivePanel->setActive(false);
        // A kinematic body ignores forces, so both cars are released. Car 2 then stands still only
        // because it gets no input, not because it is unable to move.
        for (GameObject* car : {game.car1, game.car2}) {
            car->setActive(true);
            car->getComponent<Rigidbody>()->isKinematic = false;
        }
        game.car1Controller->canControl = true;
        game.car2Controller->canControl = false;

        panel = &engine.createObject("Pedals");
        panel->addComponent<Canvas>();
        panel->addComponent<RectTransform>().stretch();
        DrivePedals& pedals = panel->addComponent<DrivePedals>();
        pedals.manager = game.manager;
        pedals.accelerate = &pedal("Accelerate", kAccelerate);
        pedals.brake = &pedal("Brake", {900, 100});
        pedals.steerLeft = &pedal("Left", kSteerLeft);
        pedals.steerRight = &pedal("Right", {300, 100});
        game.frames(1);
    }
    // The button is made a child of the panel, so hiding the panel hides all pedals at once.
    HoldButton& pedal(const char* name, Vec2 centre) {
        GameObject& o = panel->createChild(name);
        o.addComponent<RectTransform>().place({0, 0}, centre, {180, 110});
        return o.addComponent<HoldButton>();
    }
    void touch(int finger, TouchPhase phase, Vec2 at) { engine.input().setTouch(finger, phase, at); }
};

TEST_F(DrivePedalsFixture, HeldPedalsDriveTheControlledCarOnly) {
    const Vec3 start1 = game.car1->transform().position();
    const Vec3 start2 = game.car2->transform().position();
    const Vec3 heading1 = game.car1->transform().forward();

    touch(1, TouchPhase::Began, kAccelerate);
    game.seconds(1.0);
    EXPECT_FLOAT_EQ(game.car1Controller->throttleInput, 1.0f);
    EXPECT_GT(game.car1Controller->speed(), 5.0f);
    // The travel is projected on the starting heading, so rolling backwards or sideways would not
    // pass.
    EXPECT_GT(dot(game.car1->transform().position() - start1, heading1), 2.0f);
    EXPECT_FLOAT_EQ(game.car2Controller->throttleInput, 0.0f);
    EXPECT_FLOAT_EQ(game.car2Controller->speed(), 0.0f);
    EXPECT_NEAR((game.car2->transform().position() - start2).length(), 0.0f, 1e-4f);

    // A second finger steers left while the first still accelerates.
    touch(2, TouchPhase::Began, kSteerLeft);
    game.seconds(0.5);
    EXPECT_FLOAT_EQ(game.car1Controller->steerInput, -1.0f);
    // A dot product of 0.99 is an angle of about 8 degrees, so the car has to turn by more than
    // that.
    EXPECT_LT(dot(game.car1->transform().forward(), heading1), 0.99f) << "the car turned";

    touch(1, TouchPhase::Ended, kAccelerate);
    touch(2, TouchPhase::Ended, kSteerLeft);
    game.frames(2);
    EXPECT_FLOAT_EQ(game.car1Controller->throttleInput, 0.0f);
    EXPECT_FLOAT_EQ(game.car1Controller->steerInput, 0.0f);
}

// The finger is never lifted and no frame runs after the panel is hidden, so the throttle must be
// cleared during setActive itself. Otherwise the car would keep accelerating with no pedal on
// screen.
TEST_F(DrivePedalsFixture, HidingThePedalsWhileHeldLetsGo) {
    touch(1, TouchPhase::Began, kAccelerate);
    game.frames(2);
    ASSERT_FLOAT_EQ(game.car1Controller->throttleInput, 1.0f);
    panel->setActive(false);
    EXPECT_FLOAT_EQ(game.car1Controller->throttleInput, 0.0f);
}

TEST_F(DrivePedalsFixture, KeysStillDriveAndPedalsAddToThem) {
    engine.input().setKey("w", true);
    game.seconds(1.0);
    EXPECT_GT(game.car1Controller->speed(), 5.0f);
    // Brake pedal against the w key: they cancel, and the car only rolls out.
    touch(1, TouchPhase::Began, {900, 100});
    // No frame has run since the touch, so this is the speed before the brake acts. With w giving
    // +1 and the pedal -1 the drive is zero: the car slows down but does not reverse.
    // throttleInput holds only the pedal's share.
    const float before = game.car1Controller->speed();
    game.seconds(0.5);
    EXPECT_FLOAT_EQ(game.car1Controller->throttleInput, -1.0f);
    EXPECT_LT(game.car1Controller->speed(), before);
    EXPECT_GT(game.car1Controller->speed(), 0.0f);
}

}  // namespace
}  // namespace pd
