/*
 * Steps a real engine in 1/60 s frames and judges three camera helpers by where their transforms
 * end up. Each test sets public fields, page states or keys, lets one or more frames run, and then
 * reads position, orientation or direction back. The fixtures build their objects in member
 * initialisers, so declaration order matters: the engine has to come first because the references
 * below it are made from it.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/world/cameras/CamPosChecking.h"
#include "game/world/cameras/LookAt.h"
#include "game/world/cameras/move_camera.h"

namespace pd {
namespace {

constexpr double kFrame = 1.0 / 60;

// Wardrobe: Rig -> {Camera (CamPosChecking), _, Anchors -> 6 anchors}, and
// a panel with six pages.
struct CamPosCheckingTest : ::testing::Test {
    Engine engine;
    GameObject& rig = engine.createObject("WardrobeRig");
    GameObject& cameraObject = rig.createChild("Camera");
    GameObject& spacer = rig.createChild("Model");
    GameObject& anchors = rig.createChild("Anchors");
    GameObject& panel = engine.createObject("CustomizationPanel");
    CamPosChecking& checking = cameraObject.addComponent<CamPosChecking>();

    void SetUp() override {
        for (int i = 0; i < 6; ++i) {
            // Anchor i stands at x = i + 1, so the camera's x tells which anchor it went for, and
            // x = 0 can only mean that it has not moved.
            anchors.createChild("Anchor" + std::to_string(i)).transform().setPosition({float(i + 1), 0, 0});
            panel.createChild("Page" + std::to_string(i)).setActive(false);
        }
        checking.CustomizationPanel = &panel;
    }
    float x() const { return cameraObject.transform().position().x; }
};

TEST_F(CamPosCheckingTest, GlidesToTheAnchorOfTheLowestOpenPage) {
    // The higher page opens first, so the result shows that the index decides and not the order of
    // opening.
    panel.child(3)->setActive(true);
    panel.child(1)->setActive(true);
    engine.step(kFrame);
    EXPECT_NEAR(x(), 2.0f * 2 / 60, 1e-5f) << "a 2 x deltaTime step towards anchor 1";
    // Each frame leaves 58/60 of the gap, so after 600 frames the 2 units have shrunk far below
    // the tolerance.
    for (int i = 0; i < 600; ++i) engine.step(kFrame);
    EXPECT_NEAR(x(), 2.0f, 1e-4f);
}

TEST_F(CamPosCheckingTest, StaysWhenNoPageIsOpenOrThePanelIsHidden) {
    engine.step(kFrame);
    EXPECT_FLOAT_EQ(x(), 0.0f);
    panel.child(0)->setActive(true);
    panel.setActive(false);  // pages count only when shown in the scene
    engine.step(kFrame);
    EXPECT_FLOAT_EQ(x(), 0.0f);
}

TEST_F(CamPosCheckingTest, MissingAnchorLeavesTheCameraAlone) {
    // Destroying the last anchor leaves the indices of the other five alone, so page 5 is the one
    // without a counterpart.
    engine.destroy(*anchors.child(5));
    engine.step(kFrame);
    panel.child(5)->setActive(true);
    engine.step(kFrame);
    EXPECT_FLOAT_EQ(x(), 0.0f);
}

struct MoveCameraTest : ::testing::Test {
    Engine engine;
    GameObject& object = engine.createObject("MenuCamera");
    move_camera& mover = object.addComponent<move_camera>();
    float x() const { return object.transform().position().x; }
};

TEST_F(MoveCameraTest, ArrowKeysEaseTheDirectionAndPositiveMovesLeft) {
    engine.input().setKey("Left", true);
    engine.step(kFrame);
    EXPECT_NEAR(mover.dir, -2.0f / 60, 1e-6f) << "at most deltaTime x DragSpeed a frame";
    EXPECT_GT(x(), 0.0f) << "a negative direction moves right";
    // At 2/60 a frame the direction needs 30 frames from 0 to -1; the rest show that it stops
    // there.
    for (int i = 0; i < 60; ++i) engine.step(kFrame);
    EXPECT_FLOAT_EQ(mover.dir, -1.0f);

    // Full speed: 5 units a second, tripled with shift.
    float before = x();
    engine.step(kFrame);
    EXPECT_NEAR(x() - before, 5.0f / 60, 1e-4f);
    engine.input().setKey("Left Shift", true);
    before = x();
    engine.step(kFrame);
    EXPECT_NEAR(x() - before, 15.0f / 60, 1e-4f);
}

TEST_F(MoveCameraTest, QTogglesTheAutomaticPanLeftward) {
    engine.input().setKey("Q", true);
    engine.step(kFrame);
    EXPECT_TRUE(mover.dontTouchButtons);
    engine.input().setKey("Left", true);  // ignored while the automatic pan runs
    for (int i = 0; i < 60; ++i) engine.step(kFrame);  // Q still held: no second toggle
    EXPECT_TRUE(mover.dontTouchButtons);
    EXPECT_FLOAT_EQ(mover.dir, 1.0f);
    EXPECT_LT(x(), 0.0f);

    // The release needs a frame of its own. Without it the key would look held throughout and the
    // next press would not toggle.
    engine.input().setKey("Q", false);
    engine.step(kFrame);
    engine.input().setKey("Q", true);
    engine.step(kFrame);
    EXPECT_FALSE(mover.dontTouchButtons);
    // Going from 1 to -1 takes 60 frames at 2/60 each, so 120 leave a margin.
    for (int i = 0; i < 120; ++i) engine.step(kFrame);
    EXPECT_FLOAT_EQ(mover.dir, -1.0f) << "Left steers again";
}

TEST(LookAtTest, FacesTheTargetUpsideDownForAPositiveSpeed) {
    Engine engine;
    GameObject& target = engine.createObject("Target");
    target.transform().setPosition({0, 0, 10});
    GameObject& object = engine.createObject("Sign");
    object.transform().setPosition({0, 0, 0});
    auto& look = object.addComponent<LookAt>();
    look.target = &target;
    look.speed = 2;
    engine.step(kFrame);
    EXPECT_NEAR(object.transform().forward().z, 1.0f, 1e-4f);
    // Forward points at the target while up points down, so the roll has to be checked apart from
    // the aim.
    EXPECT_NEAR(object.transform().up().y, -1.0f, 1e-4f);

    target.transform().setPosition({10, 0, 0});
    engine.step(kFrame);
    EXPECT_NEAR(object.transform().forward().x, 1.0f, 1e-4f) << "tracks every frame";

    look.target = nullptr;
    Quat before = object.transform().rotation();
    engine.step(kFrame);
    EXPECT_EQ(object.transform().rotation(), before) << "no target: nothing to face";
}

}  // namespace
}  // namespace pd
