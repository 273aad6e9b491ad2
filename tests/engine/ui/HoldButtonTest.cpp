/*
 * Drives a HoldButton with simulated touches and mouse presses and checks, frame by frame, whether
 * it reports being held. Each test sets input on the engine, steps one frame so the pedal can
 * react, then reads isHeld. Fingers and mouse buttons stay down between calls until a test
 * releases them, so the order of calls within a test matters.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace pd {
namespace {

constexpr Vec2 kInside{200, 200};
constexpr Vec2 kAlsoInside{230, 170};
constexpr Vec2 kOutside{600, 400};

// One pedal covering 150..250 on both axes of the virtual screen.
class HoldButtonFixture : public ::testing::Test {
protected:
    Engine engine;
    HoldButton* pedal = nullptr;
    GameObject* canvasObject = nullptr;

    void SetUp() override {
        GameObject& canvas = engine.createObject("Canvas");
        canvas.addComponent<Canvas>();
        canvasObject = &canvas;
        canvas.addComponent<RectTransform>().stretch();
        GameObject& o = canvas.createChild("Pedal");
        o.addComponent<RectTransform>().place({0, 0}, kInside, {100, 100});
        pedal = &o.addComponent<HoldButton>();
        engine.step(1.0 / 60);
    }
    // Input goes in before the step, so the result is the pedal's state after the frame that saw
    // this phase. Separate finger numbers let a test overlap several touches.
    bool touch(TouchPhase phase, Vec2 at, int finger = 1) {
        engine.input().setTouch(finger, phase, at);
        engine.step(1.0 / 60);
        return pedal->isHeld();
    }
    // Advances with no new input, which shows whether a hold or a release lasts past the frame
    // that caused it.
    bool frame() {
        engine.step(1.0 / 60);
        return pedal->isHeld();
    }
};

TEST_F(HoldButtonFixture, TouchThatBeganOnThePedalHoldsWhileItStaysOnIt) {
    EXPECT_FALSE(pedal->isHeld());
    EXPECT_TRUE(touch(TouchPhase::Began, kInside));
    EXPECT_TRUE(frame());  // the engine ages it to stationary
    EXPECT_TRUE(touch(TouchPhase::Moved, kAlsoInside));
    EXPECT_FALSE(touch(TouchPhase::Ended, kAlsoInside));
    EXPECT_FALSE(frame());
}

TEST_F(HoldButtonFixture, SlidingOffLetsGoAndOnlyTheGrabbingFingerCounts) {
    EXPECT_TRUE(touch(TouchPhase::Began, kInside));
    EXPECT_FALSE(touch(TouchPhase::Moved, kOutside));
    EXPECT_FALSE(touch(TouchPhase::Ended, kOutside));

    // A finger that came down elsewhere and slides on does not press the pedal.
    EXPECT_FALSE(touch(TouchPhase::Began, kOutside, 2));
    EXPECT_FALSE(touch(TouchPhase::Moved, kInside, 2));
    EXPECT_FALSE(frame());
    // ...nor does it steal the pedal when it lifts while another holds it.
    EXPECT_TRUE(touch(TouchPhase::Began, kAlsoInside, 3));
    EXPECT_TRUE(touch(TouchPhase::Ended, kInside, 2));
    EXPECT_TRUE(frame());
    EXPECT_FALSE(touch(TouchPhase::Canceled, kAlsoInside, 3));
}

TEST_F(HoldButtonFixture, MouseHoldsLikeATouch) {
    Input& input = engine.input();
    input.setMousePosition(kOutside);
    input.setMouseButton(0, true);
    EXPECT_FALSE(frame());
    input.setMousePosition(kInside);
    EXPECT_FALSE(frame()) << "pressed elsewhere, then moved on";
    input.setMouseButton(0, false);
    // The release gets a frame of its own, so the press that follows counts as a new one, this
    // time starting on the pedal.
    frame();

    input.setMouseButton(0, true);
    EXPECT_TRUE(frame());
    EXPECT_TRUE(frame());
    input.setMouseButton(0, false);
    EXPECT_FALSE(frame());
}

TEST_F(HoldButtonFixture, HiddenPedalIsLetGoAndNeedsANewTouch) {
    EXPECT_TRUE(touch(TouchPhase::Began, kInside));
    pedal->gameObject().setActive(false);
    // Read without a step in between: hiding must drop the hold at once, not on the next frame.
    EXPECT_FALSE(pedal->isHeld());
    pedal->gameObject().setActive(true);
    // Finger 1 never lifted, yet showing the pedal again does not resume the hold; only the new
    // Began further down does.
    EXPECT_FALSE(frame());
    EXPECT_FALSE(touch(TouchPhase::Ended, kInside));
    EXPECT_TRUE(touch(TouchPhase::Began, kInside));
}

TEST_F(HoldButtonFixture, APanelOpenOverThePedalKeepsThePressFromIt) {
    GameObject& shade = canvasObject->createChild("Shade");
    shade.addComponent<RectTransform>().stretch();
    shade.addComponent<Image>();
    // Gives the full-screen shade a frame before the touch lands, so it is in place to take the
    // press.
    engine.step(1.0 / 60);
    EXPECT_FALSE(touch(TouchPhase::Began, kInside));
    EXPECT_FALSE(frame());
    // Lifts the finger the shade took, so that the last press is a fresh touch and not a
    // continuation of the blocked one.
    touch(TouchPhase::Ended, kInside);
    shade.setActive(false);
    EXPECT_TRUE(touch(TouchPhase::Began, kInside)) << "closed, the pedal takes it again";
}

}  // namespace
}  // namespace pd
