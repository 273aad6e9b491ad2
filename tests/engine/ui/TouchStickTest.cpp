/*
 * Plays touches and mouse drags into an Engine one frame at a time and checks the push a
 * TouchStick reports and where its knob sits. The fixture builds a canvas, a base and a knob, and
 * its helpers set input, step one frame and then read the stick. Each gesture therefore has to
 * arrive in order, a Began frame before any Moved one, because the stick answers only to a finger
 * that came down on it. The finger number ties the frames of one gesture together.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TouchStick.h"

namespace pd {
namespace {

// A stick whose base covers 100..300 on both axes (centre 200, 200), with
// 80 pixels of travel and no dead zone unless a test sets one.
constexpr Vec2 kCentre{200, 200};

class TouchStickFixture : public ::testing::Test {
protected:
    Engine engine;
    // These four pointers are borrowed from the objects built in SetUp() and are not deleted here.
    TouchStick* stick = nullptr;
    RectTransform* knob = nullptr;
    Image* grip = nullptr;
    GameObject* canvasObject = nullptr;

    void SetUp() override {
        GameObject& canvas = engine.createObject("Canvas");
        canvas.addComponent<Canvas>();
        canvasObject = &canvas;
        canvas.addComponent<RectTransform>().stretch();
        GameObject& base = canvas.createChild("Stick");
        base.addComponent<RectTransform>().place({0, 0}, kCentre, {200, 200});
        GameObject& k = base.createChild("Knob");
        knob = &k.addComponent<RectTransform>();
        // The knob is anchored to the middle of its base, so an anchoredPosition of zero is its
        // rest position and the tests can compare it directly with the drag offset.
        knob->place({0.5f, 0.5f}, {}, {80, 80});
        grip = &k.addComponent<Image>();
        stick = &base.addComponent<TouchStick>();
        stick->knob = knob;
        stick->grip = grip;
        stick->travel = 80;
        stick->deadZone = 0;
        engine.step(1.0 / 60);
    }
    // The phase is set before the step, so the returned value already includes this touch. Calls
    // with the same finger number continue one gesture.
    Vec2 touch(TouchPhase phase, Vec2 at, int finger = 1) {
        engine.input().setTouch(finger, phase, at);
        engine.step(1.0 / 60);
        return stick->value();
    }
    // Sets no new input, so a finger or mouse button that is down stays down through this frame.
    Vec2 frame() {
        engine.step(1.0 / 60);
        return stick->value();
    }
};

// Compares each axis with a small tolerance for float rounding; the text names the failing step,
// since one test makes many of these calls.
void expectNear(Vec2 actual, Vec2 wanted, const char* what) {
    EXPECT_NEAR(actual.x, wanted.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, wanted.y, 1e-4f) << what;
}

TEST_F(TouchStickFixture, DragPushesByDistanceUpToFullAndLettingGoCentres) {
    expectNear(touch(TouchPhase::Began, kCentre), {}, "down on the centre");
    // 40 pixels of the 80 of travel give 0.5.
    expectNear(touch(TouchPhase::Moved, kCentre + Vec2{40, 0}), {0.5f, 0}, "half way right");
    expectNear(knob->anchoredPosition, {40, 0}, "the knob follows the finger");
    expectNear(frame(), {0.5f, 0}, "held still, it keeps pushing");
    // Far beyond the base, up: still this finger's, capped at a full push.
    expectNear(touch(TouchPhase::Moved, kCentre + Vec2{0, 400}), {0, 1}, "full up");
    // 400 / 80 would be 5, so both the value and the knob's offset have to be capped, at 1 and at
    // 80.
    expectNear(knob->anchoredPosition, {0, 80}, "the knob stays at the rim");
    expectNear(touch(TouchPhase::Ended, kCentre + Vec2{0, 400}), {}, "let go");
    expectNear(knob->anchoredPosition, {}, "the knob is back");
    EXPECT_FALSE(stick->held());
}

TEST_F(TouchStickFixture, OnlyTheFingerThatCameDownOnTheBaseSteersIt) {
    // A finger that came down elsewhere slides across the stick: nothing.
    expectNear(touch(TouchPhase::Began, {600, 400}, 2), {}, "elsewhere");
    expectNear(touch(TouchPhase::Moved, kCentre + Vec2{40, 0}, 2), {}, "slid on");
    // The stick's own finger walks while a second finger taps and lifts.
    touch(TouchPhase::Began, kCentre, 1);
    expectNear(touch(TouchPhase::Moved, kCentre + Vec2{-40, 0}, 1), {-0.5f, 0}, "stick finger");
    // This touch is inside the base, 60 from the centre; had it taken over, the value would be
    // 0.75 to the right.
    expectNear(touch(TouchPhase::Began, kCentre + Vec2{60, 0}, 3), {-0.5f, 0}, "a third finger lands on the base");
    expectNear(touch(TouchPhase::Ended, kCentre + Vec2{60, 0}, 3), {-0.5f, 0}, "and lifts");
    expectNear(touch(TouchPhase::Ended, {600, 400}, 2), {-0.5f, 0}, "the other finger lifts");
    expectNear(touch(TouchPhase::Canceled, kCentre, 1), {}, "a cancelled touch lets go");
}

TEST_F(TouchStickFixture, DeadZoneHoldsARestingThumbStill) {
    stick->deadZone = 0.2f;
    touch(TouchPhase::Began, kCentre);
    // 10 / 80 is 0.125, below the dead zone of 0.2, so it counts as no push.
    expectNear(touch(TouchPhase::Moved, kCentre + Vec2{10, 0}), {}, "a wobble");
    expectNear(touch(TouchPhase::Moved, kCentre + Vec2{80, 0}), {1, 0}, "a full push is still full");
    // 48 / 80 is 0.6, and what lies past the dead zone is rescaled: (0.6 - 0.2) / (1 - 0.2) = 0.5.
    expectNear(touch(TouchPhase::Moved, kCentre + Vec2{0, -48}), {0, -0.5f}, "past the dead zone it grows from nothing");
}

TEST_F(TouchStickFixture, TheMouseDragsItLikeAFinger) {
    Input& input = engine.input();
    input.setMousePosition({600, 400});
    input.setMouseButton(0, true);
    // The press needs a frame of its own at this spot; moving the pointer first would make it look
    // like a press on the stick.
    frame();
    input.setMousePosition(kCentre + Vec2{40, 0});
    expectNear(frame(), {}, "pressed elsewhere, then moved on");
    input.setMouseButton(0, false);
    // A frame with the button up ends the first press, so the next one counts as new.
    frame();
    input.setMousePosition(kCentre);
    input.setMouseButton(0, true);
    frame();
    input.setMousePosition(kCentre + Vec2{0, 40});
    expectNear(frame(), {0, 0.5f}, "dragged up");
    input.setMouseButton(0, false);
    expectNear(frame(), {}, "released");
}

TEST_F(TouchStickFixture, HiddenGripOrStickLetsGoAndNeedsANewTouch) {
    touch(TouchPhase::Began, kCentre);
    touch(TouchPhase::Moved, kCentre + Vec2{40, 0});
    // Getting into a car: the game turns the grip's touches off.
    grip->raycastTarget = false;
    expectNear(frame(), {}, "let go while it takes no touches");
    expectNear(knob->anchoredPosition, {}, "knob back");
    grip->raycastTarget = true;
    // The finger never lifted, so this is still the old gesture, and only a new Began may grab the
    // stick.
    expectNear(touch(TouchPhase::Moved, kCentre + Vec2{40, 0}), {}, "the old finger does not take it back");
    touch(TouchPhase::Ended, kCentre);
    expectNear(touch(TouchPhase::Began, kCentre + Vec2{40, 0}), {0.5f, 0}, "a new touch does");
    stick->gameObject().setActive(false);
    // Read without stepping a frame: the push must be gone as soon as the object is inactive.
    expectNear(stick->value(), {}, "hidden");
}

TEST_F(TouchStickFixture, APanelOpenOverTheStickKeepsTheTouchFromIt) {
    // Made after the stick under the same canvas, so it is drawn on top, and stretched so that it
    // covers the stick.
    GameObject& shade = canvasObject->createChild("Shade");
    shade.addComponent<RectTransform>().stretch();
    shade.addComponent<Image>();
    engine.step(1.0 / 60);
    expectNear(touch(TouchPhase::Began, kCentre + Vec2{40, 0}), {}, "the shade takes the touch");
    expectNear(touch(TouchPhase::Moved, kCentre + Vec2{80, 0}), {}, "and keeps it");
    touch(TouchPhase::Ended, kCentre);
    shade.setActive(false);
    expectNear(touch(TouchPhase::Began, kCentre + Vec2{40, 0}), {0.5f, 0}, "closed, the stick takes it again");
}

}  // namespace
}  // namespace pd
