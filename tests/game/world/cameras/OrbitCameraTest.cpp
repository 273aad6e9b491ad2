#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/world/cameras/CursorState.h"
#include "game/world/cameras/OrbitCamera.h"

namespace pd {
namespace {

constexpr double kFrame = 1.0 / 60;

// Root (OrbitCamera) -> Pivot -> Camera, and a player tagged "Player".
struct OrbitCameraTest : ::testing::Test {
    Engine engine;
    // The player stands 10 units along x from a rig at the origin, so following shows as a growing
    // x and a jump would show as 10.
    GameObject& player = makePlayer("Policemann", {10, 0, 0});
    GameObject& root = engine.createObject("CameraRig");
    GameObject& pivot = root.createChild("Pivot");
    GameObject& cameraObject = pivot.createChild("Camera");
    Camera& camera = cameraObject.addComponent<Camera>();
    OrbitCamera& rig = root.addComponent<OrbitCamera>();

    GameObject& makePlayer(const char* name, Vec3 at) {
        GameObject& p = engine.createObject(name);
        p.setTag("Player");
        p.transform().setPosition(at);
        return p;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    // A finger that lands at `from` and moves by `delta` in the next frame.
    void drag(Vec2 from, Vec2 delta) {
        // The landing gets its own frame so that the move is measured from `from`. On return the
        // finger is still down; a test that needs it gone has to set Ended and run another frame.
        engine.input().setTouch(0, TouchPhase::Began, from);
        frames(1);
        engine.input().setTouch(0, TouchPhase::Moved, from + delta);
        frames(1);
    }
    float yaw() const { return root.transform().localEulerAngles().y; }
};

TEST_F(OrbitCameraTest, RigFindsItsPartsAndTheTaggedPlayer) {
    frames(1);
    EXPECT_EQ(rig.m_Cam.get(), &cameraObject);
    EXPECT_EQ(rig.m_Pivot.get(), &pivot);
    EXPECT_EQ(rig.m_Target.get(), &player);
}

// Shown again (out of the car, after a cutscene) the rig stands on the
// player and looks the way they face, not where it was left.
TEST_F(OrbitCameraTest, ComingBackItStandsBehindThePlayerFacingTheirWay) {
    rig.m_Target = &player;
    frames(1);
    root.setActive(false);
    player.transform().setPosition({40, 0, 25});
    player.transform().setRotation(Quat::euler(0, 135, 0));
    root.setActive(true);
    frames(1);
    EXPECT_NEAR(distance(root.transform().position(), player.transform().position()), 0.0f, 0.01f);
    EXPECT_NEAR(root.transform().eulerAngles().y, 135.0f, 0.5f);

    // A second return must not add the rig's old heading to the pivot's.
    root.setActive(false);
    player.transform().setRotation(Quat::euler(0, -60, 0));
    root.setActive(true);
    frames(1);
    EXPECT_NEAR(std::remainder(cameraObject.transform().eulerAngles().y + 60.0f, 360.0f), 0.0f, 0.5f)
        << "the lens looks the way the player faces";
}

TEST_F(OrbitCameraTest, LookTowardTurnsAtOnceToLookAcrossThePlayerAtThePoint) {
    rig.m_Target = &player;
    player.transform().setPosition({10, 0, 10});
    rig.StandBehindTarget();
    rig.LookToward({10, 5, 0});  // due south of the player, the height aside
    EXPECT_NEAR(std::remainder(rig.m_LookAngle - 180.0f, 360.0f), 0.0f, 0.01f);
    Vec3 forward = root.transform().forward();
    EXPECT_NEAR(forward.z, -1.0f, 1e-3f) << "at once, not eased";
    rig.LookToward(player.transform().position());  // no direction: keeps its own
    EXPECT_NEAR(std::remainder(rig.m_LookAngle - 180.0f, 360.0f), 0.0f, 0.01f);
}

TEST_F(OrbitCameraTest, OnlyDragsRightOfTheStickZoneTurnTheCamera) {
    // 1280 / 2.5 = 512: the stick owns everything up to and including it.
    struct Case { float x; bool turns; };
    for (Case c : {Case{100, false}, Case{512, false}, Case{513, true}, Case{1200, true}}) {
        SCOPED_TRACE(c.x);
        rig.Mobile = true;
        rig.x = rig.y = 0;
        rig.m_LookAngle = 0;
        // Where the finger is now decides, not where it landed: the 513 case starts at 493, inside
        // the stick zone, and still turns. The 20 pixels become x = 20 * 0.1 = 2, and the turn is
        // 2 * 1.5 = 3 degrees.
        drag({c.x - 20, 300}, {20, 0});  // the finger ends the move at c.x
        EXPECT_FLOAT_EQ(rig.x, c.turns ? 2.0f : 0.0f);
        frames(1);  // the turn uses the input sampled in the frame before
        EXPECT_NEAR(rig.m_LookAngle, c.turns ? 3.0f : 0.0f, 1e-4f);
        EXPECT_NEAR(yaw(), c.turns ? 3.0f : 0.0f, 1e-2f);
        engine.input().setTouch(0, TouchPhase::Ended, {c.x, 300});
        frames(1);
        EXPECT_FLOAT_EQ(rig.x, 0.0f) << "lifting the finger stops the turn";
    }
}

TEST_F(OrbitCameraTest, TouchesOverInterfaceElementsAreSkipped) {
    GameObject& canvas = engine.createObject("Canvas");
    canvas.addComponent<Canvas>();
    GameObject& button = canvas.createChild("JumpButton");
    button.addComponent<RectTransform>().place({0, 0}, {1100, 200}, {200, 200});  // 1000..1200 x 100..300
    button.addComponent<Image>();
    rig.Mobile = true;

    drag({1100, 200}, {20, 0});
    EXPECT_FLOAT_EQ(rig.x, 0.0f) << "drag on the button";

    // A touch whose element does not take touches turns the camera.
    button.getComponent<Image>()->raycastTarget = false;
    drag({1100, 200}, {20, 0});
    EXPECT_FLOAT_EQ(rig.x, 2.0f);
    engine.input().setTouch(0, TouchPhase::Ended, {1100, 200});
    frames(1);

    // Two fingers: the one lifted over the button does not reset the other's turn.
    button.getComponent<Image>()->raycastTarget = true;
    engine.input().setTouch(1, TouchPhase::Began, {700, 500});
    engine.input().setTouch(2, TouchPhase::Began, {1100, 200});
    frames(1);
    engine.input().setTouch(1, TouchPhase::Moved, {710, 480});
    engine.input().setTouch(2, TouchPhase::Ended, {1100, 200});  // over the button: not a reset
    frames(1);
    EXPECT_FLOAT_EQ(rig.x, 1.0f);
    EXPECT_FLOAT_EQ(rig.y, -2.0f);
    engine.input().setTouch(1, TouchPhase::Ended, {710, 480});
    frames(1);

    // A touch that began on the button stays the button's when it slides off.
    engine.input().setTouch(3, TouchPhase::Began, {1100, 200});
    frames(1);
    engine.input().setTouch(3, TouchPhase::Moved, {800, 200});
    frames(1);
    engine.input().setTouch(3, TouchPhase::Moved, {700, 250});
    frames(1);
    EXPECT_FLOAT_EQ(rig.x, 0.0f) << "a press that slid off the button never turns the camera";
    EXPECT_FLOAT_EQ(rig.y, 0.0f);
    engine.input().setTouch(3, TouchPhase::Ended, {700, 250});
    frames(1);
    drag({800, 200}, {20, 0});
    EXPECT_FLOAT_EQ(rig.x, 2.0f) << "a later touch on open ground turns it again";
}

TEST_F(OrbitCameraTest, TiltStopsAtTheLimits) {
    struct Case { float dragY; float limit; };
    // Dragging towards larger y lowers the tilt. A 40 pixel move gives y = 4 and 4 * 1.5 = 6
    // degrees, so 20 moves would add up to 120 degrees, well past both -45 and 75.
    for (Case c : {Case{40, -45}, Case{-40, 75}}) {
        SCOPED_TRACE(c.dragY);
        rig.Mobile = true;
        rig.m_TiltAngle = 0;
        engine.input().setTouch(0, TouchPhase::Began, {900, 360});
        frames(1);
        for (int i = 1; i <= 20; ++i) {  // keep dragging the same way: 6 degrees a frame
            engine.input().setTouch(0, TouchPhase::Moved, {900, 360 + i * c.dragY});
            frames(1);
        }
        EXPECT_FLOAT_EQ(rig.m_TiltAngle, c.limit);
        Vec3 pivotEulers = pivot.transform().localEulerAngles();
        // Euler angles read back between 0 and 360, so a tilt of -45 appears as 315.
        EXPECT_NEAR(pivotEulers.x, c.limit < 0 ? 360 + c.limit : c.limit, 1e-2f);
        engine.input().setTouch(0, TouchPhase::Ended, {900, 360});
        frames(1);
    }
}

TEST_F(OrbitCameraTest, AutoReturnTiltFollowsTheInputAndSpringsBack) {
    rig.m_VerticalAutoReturn = true;
    rig.Mobile = true;
    // The tilt is a share of the limit on the side of the drag. A drag of 5 gives y = 0.5 and 0.5
    // * -45 = -22.5; -2 gives 0.2 * 75 = 15; -30 gives y = -3, which counts as a full 1 and yields
    // 75.
    struct Case { float dragY; float tilt; };
    // y = drag * 0.1; up drags tilt towards -45, down ones towards 75, clamped.
    for (Case c : {Case{5, -22.5f}, Case{-2, 0.2f * 75}, Case{-30, 75}}) {
        SCOPED_TRACE(c.dragY);
        drag({900, 360}, {0, c.dragY});
        // In this mode the tilt is set from the current input instead of being added up, so it is
        // complete right after the drag frame.
        EXPECT_NEAR(rig.m_TiltAngle, c.tilt, 1e-3f);
        engine.input().setTouch(0, TouchPhase::Ended, {900, 360});
        frames(1);
        EXPECT_FLOAT_EQ(rig.m_TiltAngle, 0.0f) << "no input: level again";
    }
}

TEST_F(OrbitCameraTest, PausedAtZeroHoldsStillButASlowClockStillTurns) {
    rig.Mobile = false;
    // The button is held and the axis is set before the pause, so a rig that sampled at time scale
    // 0 would show x = 2 here.
    engine.input().setMouseButton(2, true);
    engine.input().setAxis("Mouse X", 2.0f);

    engine.time().setTimeScale(0.0f);
    frames(5);
    EXPECT_FLOAT_EQ(rig.x, 0.0f) << "no sampling while paused";
    EXPECT_FLOAT_EQ(rig.m_LookAngle, 0.0f);

    // The turn per frame does not shrink with the time scale: even at a thousandth of normal speed
    // it is 3 degrees a frame. Only a scale of exactly 0 stops it in this test.
    engine.time().setTimeScale(0.001f);
    frames(3);  // frame 1 samples, frames 2 and 3 turn by 2 * 1.5 each
    EXPECT_FLOAT_EQ(rig.x, 2.0f);
    EXPECT_NEAR(rig.m_LookAngle, 6.0f, 1e-4f);

    engine.input().setMouseButton(2, false);
    frames(1);
    EXPECT_FLOAT_EQ(rig.x, 0.0f) << "the mouse turns only while the middle button is held";
}

TEST_F(OrbitCameraTest, FollowsInTheStepItsUpdateTypeNames) {
    struct Case { UpdateType type; bool movesOnFrames; };
    for (Case c : {Case{UpdateType::FixedUpdate, true}, Case{UpdateType::LateUpdate, true},
                   Case{UpdateType::ManualUpdate, false}}) {
        SCOPED_TRACE(static_cast<int>(c.type));
        rig.m_UpdateType = c.type;
        // Each case starts from the origin again, otherwise the distance covered in the case
        // before would count as movement.
        root.transform().setPosition({0, 0, 0});
        // Three frames are needed so that the FixedUpdate case gets at least one physics step; a
        // single frame need not contain one.
        frames(3);
        float moved = root.transform().position().x;
        if (c.movesOnFrames) {
            EXPECT_GT(moved, 0.0f);
            EXPECT_LT(moved, 10.0f) << "eases, does not jump";
        } else {
            EXPECT_FLOAT_EQ(moved, 0.0f);
            // Called between frames, it moves the rig at once, using the delta time of the last
            // step.
            rig.ManualUpdate();
            // One call: lerp by deltaTime * m_MoveSpeed = 1/60 of the way.
            EXPECT_NEAR(root.transform().position().x, 10.0f / 60, 1e-4f);
        }
    }
}

TEST_F(OrbitCameraTest, LooksForAnotherPlayerWhenTheTargetIsSwitchedOff) {
    frames(1);
    ASSERT_EQ(rig.m_Target.get(), &player);
    // A second tagged player appears on the other side while the first is still active, which must
    // not make the rig switch.
    GameObject& second = makePlayer("Second", {-10, 0, 0});
    frames(1);
    EXPECT_EQ(rig.m_Target.get(), &player) << "a live target is kept";
    player.setActive(false);
    frames(2);  // the next physics step re-finds
    EXPECT_EQ(rig.m_Target.get(), &second);
    // With the first player off and the second destroyed, the search comes back empty and the
    // target handle has to test false instead of keeping the old object.
    engine.destroy(second);
    frames(2);
    EXPECT_FALSE(rig.m_Target) << "no active player left";
}

TEST_F(OrbitCameraTest, FocusIgnoresInputAndTurnsToThePointOfInterest) {
    GameObject& poi = engine.createObject("PointOfInterest");
    poi.transform().setPosition({100, 0, 0});  // due +X from the rig
    rig.m_UpdateType = UpdateType::ManualUpdate;  // keep the rig at the origin
    rig.focus = true;
    rig.focusTarget = &poi;
    rig.PlayerLock = true;
    rig.xRotationAnglePivot = 12;
    rig.Mobile = false;
    // The mouse is turned on deliberately: in normal mode this would give x = 5, so a 0 below
    // proves that focus mode does not sample.
    engine.input().setMouseButton(2, true);
    engine.input().setAxis("Mouse X", 5.0f);

    frames(1);
    // One frame turns by PlayerLockSpeed * deltaTime of the way.
    float firstStep = yaw();
    // The gap is 90 degrees and the frame covers 2/60 of it, so the first step is 3 degrees.
    EXPECT_NEAR(firstStep, 90.0f * 2.0f / 60, 0.05f);
    EXPECT_FLOAT_EQ(rig.x, 0.0f) << "no sampling in focus mode";
    EXPECT_NEAR(pivot.transform().localEulerAngles().x, 12.0f, 1e-2f);
    // Each frame leaves 58/60 of the angle, so after 300 frames only a few thousandths of a degree
    // remain.
    frames(300);
    EXPECT_NEAR(yaw(), 90.0f, 0.1f);
    // The character faces the same way, upright.
    Vec3 playerForward = player.transform().forward();
    EXPECT_NEAR(playerForward.x, 1.0f, 1e-3f);
    EXPECT_NEAR(player.transform().up().y, 1.0f, 1e-3f);
}

TEST_F(OrbitCameraTest, PlayerLockTurnsTheCharacterWithTheCameraButNotItsTilt) {
    rig.PlayerLock = true;
    // Root yaw 90 plus 180 makes 270, which points the character along -x. Without the offset it
    // would face +x.
    rig.PlayerOffset = Quat::euler(0, 180, 0);
    rig.xRotationAnglePivot = 20;  // the root itself pitches down
    rig.m_LookAngle = 90;
    frames(400);
    Vec3 forward = player.transform().forward();
    EXPECT_NEAR(forward.x, -1.0f, 1e-3f) << "root yaw 90 plus the 180 offset";
    // The root is pitched by 20 degrees, so copying its rotation whole would tip the character's
    // forward vector out of the horizontal.
    EXPECT_NEAR(forward.y, 0.0f, 1e-3f);
}

TEST_F(OrbitCameraTest, CameraTakesItsFixedPitchAtOnce) {
    rig.xRotationAngleCam = 30;
    frames(1);
    EXPECT_NEAR(cameraObject.transform().localEulerAngles().x, 30.0f, 1e-3f);
}

TEST_F(OrbitCameraTest, SmoothingEasesTheRootTowardsItsTargetRotation) {
    // With smoothing the root covers 3/60 of the 90 degrees in the first frame, 4.5 degrees. The
    // yaw test above leaves this field alone and sees its turn in full in one frame.
    rig.m_TurnSmoothing = 3;
    rig.m_LookAngle = 90;
    frames(1);
    // The rotation step adds nothing (no input); one frame moves 3/60 of the way.
    EXPECT_NEAR(yaw(), 90.0f * 3 / 60, 0.05f);
    frames(300);
    EXPECT_NEAR(yaw(), 90.0f, 0.05f);
}

TEST(OrbitCameraCursor, LockedRigHidesTheCursorUntilDisabled) {
    Engine engine;
    GameObject& root = engine.createObject("Rig");
    root.createChild("Pivot").createChild("Camera").addComponent<Camera>();
    // The object is off while the component is added, because the cursor flag is read on waking
    // and has to be set by then.
    root.setActive(false);
    auto& rig = root.addComponent<OrbitCamera>();
    rig.m_LockCursor = true;
    root.setActive(true);  // wakes now, with the flag set
    EXPECT_EQ(CursorState::lockState, CursorLockMode::Locked);
    EXPECT_FALSE(CursorState::visible);
    // The cursor state is static and outlives the engine, so the release on switching off also
    // keeps a hidden cursor from leaking into later tests.
    root.setActive(false);
    EXPECT_EQ(CursorState::lockState, CursorLockMode::None);
    EXPECT_TRUE(CursorState::visible);
}

}  // namespace
}  // namespace pd
