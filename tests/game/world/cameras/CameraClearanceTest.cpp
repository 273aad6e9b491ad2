#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/world/cameras/CameraClearance.h"
#include "game/world/cameras/OrbitCamera.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace pd {
namespace {

using testing::addBody;
using testing::makeBox;

constexpr double kFrame = 1.0 / 60;

// The game's rig: the pivot at chest height, the camera 9 m behind it and
// 4.5 m up, looking north (+Z) at a player standing at the origin.
struct CameraClearanceTest : ::testing::Test {
    Engine engine;
    GameObject& player = makePlayer();
    GameObject& root = engine.createObject("CameraRig");
    GameObject& pivot = makePivot();
    GameObject& lens = makeLens();
    OrbitCamera& rig = root.addComponent<OrbitCamera>();
    CameraClearance& clearance = root.addComponent<CameraClearance>();

    GameObject& makePlayer() {
        GameObject& p = engine.createObject("Player");
        p.setTag("Player");
        return p;
    }
    GameObject& makePivot() {
        GameObject& p = root.createChild("Pivot");
        p.transform().localPosition = Vec3(0, 1.5f, 0);
        return p;
    }
    GameObject& makeLens() {
        GameObject& l = pivot.createChild("Camera");
        l.transform().localPosition = Vec3(0, 4.5f, -9);
        l.addComponent<Camera>();
        return l;
    }
    void seconds(double s) {
        for (double t = 0; t < s; t += kFrame) engine.step(kFrame);
    }
    // How far behind the pivot the camera stands, across the ground.
    float back() const {
        const Vec3 p = lens.transform().localPosition;
        return std::hypot(p.x, p.z);
    }
    float height() const { return Vec3(lens.transform().localPosition).y; }
    void SetUp() override {
        engine.setRenderCallback([] {});  // as the window does: the camera's place matters
        rig.m_Target = &player;
        rig.Mobile = false;
        seconds(kFrame);
    }
};

TEST_F(CameraClearanceTest, AWallBehindThePlayerBringsTheCameraInFrontOfIt) {
    const float full = back();
    ASSERT_NEAR(full, 9.0f, 0.01f);
    struct Case { const char* what; Vec3 at, size; bool moves; };
    const Case cases[] = {
        {"a high wall 4 m behind", {0, 2.5f, -4}, {10, 5, 0.3f}, true},
        {"a house wall the chest sees over but the feet do not", {0, 1.5f, -4}, {10, 3, 0.3f}, true},
        {"a kerb-high block", {0, 0.1f, -4}, {10, 0.2f, 0.3f}, false},
        {"a desk right behind the feet", {0, 0.5f, -1.2f}, {1.6f, 1.0f, 0.8f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameObject& wall = makeBox(engine, "Wall", c.at, c.size);
        seconds(0.1);
        if (c.moves) {
            EXPECT_LT(back(), full * 0.45f) << "in front of the wall";
            const Vec3 eye = lens.transform().position();
            EXPECT_GT(eye.z, c.at.z + 0.15f) << "on the player's side";
        } else {
            EXPECT_NEAR(back(), full, 0.01f);
        }
        engine.destroy(wall);
        seconds(4.0);
        EXPECT_NEAR(back(), full, 0.01f) << "back out once clear";
        EXPECT_NEAR(height(), 4.5f, 0.01f) << "and down to its own height";
    }
}

TEST_F(CameraClearanceTest, CarsAndThePlayersOwnBodyDoNotPullItIn) {
    const float full = back();
    GameObject& car = makeBox(engine, "Car", {0, 0.75f, -4}, {2, 1.5f, 4.4f});
    addBody(car, true);
    auto& own = player.addComponent<BoxCollider>();
    own.size = Vec3(0.6f, 1.8f, 0.6f);
    own.center = Vec3(0, 0.9f, 0);
    seconds(0.2);
    EXPECT_NEAR(back(), full, 0.01f);
}

TEST_F(CameraClearanceTest, WithNothingDrawnItLeavesTheCameraAlone) {
    engine.setRenderCallback(nullptr);
    const float full = back();
    makeBox(engine, "Wall", {0, 2.5f, -4}, {10, 5, 0.3f});
    seconds(0.1);
    EXPECT_NEAR(back(), full, 0.01f);
}

// In a corner of a room the camera cannot stand back: it comes no closer
// than its nearest arm, rises over the walls and looks down at the officer,
// rather than filling the view with the back of his head.
TEST_F(CameraClearanceTest, InACornerItRisesAndLooksDownAtThePlayer) {
    rig.xRotationAngleCam = 22.0f;  // the game's: a little over the chest at full arm
    makeBox(engine, "Wall", {0, 2.5f, -0.6f}, {10, 5, 0.3f});
    seconds(0.1);
    EXPECT_NEAR(back(), clearance.nearest * 9.0f / std::hypot(4.5f, 9.0f), 0.01f) << "its nearest arm, across the ground";
    const Vec3 eye = lens.transform().position(), chest = pivot.transform().position();
    EXPECT_GT(eye.y, 4.5f) << "over a room's walls";
    const Vec3 toChest = (chest - eye).normalized();
    const Vec3 looking = lens.transform().rotation() * Vec3::forward();
    EXPECT_GT(dot(toChest, looking), std::cos(20.0f * 3.14159265f / 180.0f)) << "the officer in the middle of the view";
}

}  // namespace
}  // namespace pd
