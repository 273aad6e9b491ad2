#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/world/cameras/FollowBehind.h"
#include "game/world/cameras/OrbitCamera.h"

namespace pd {
namespace {

constexpr double kFrame = 1.0 / 60;

// An orbit rig looking north (+Z) at a player who walks by a set velocity.
struct FollowBehindTest : ::testing::Test {
    Engine engine;
    GameObject& player = makePlayer();
    GameObject& root = engine.createObject("CameraRig");
    GameObject& pivot = root.createChild("Pivot");
    GameObject& lens = pivot.createChild("Camera");
    Camera& camera = lens.addComponent<Camera>();
    OrbitCamera& rig = root.addComponent<OrbitCamera>();
    FollowBehind& follow = root.addComponent<FollowBehind>();

    GameObject& makePlayer() {
        GameObject& p = engine.createObject("Player");
        p.setTag("Player");
        p.addComponent<Rigidbody>().isKinematic = true;  // walks on the spot: only its velocity counts
        return p;
    }
    void walk(float heading, float speed) {
        player.transform().setRotation(Quat::euler(0, heading, 0));
        player.getComponent<Rigidbody>()->velocity = Quat::euler(0, heading, 0) * Vec3::forward() * speed;
    }
    void seconds(double s) {
        for (double t = 0; t < s; t += kFrame) engine.step(kFrame);
    }
    void SetUp() override {
        rig.m_Target = &player;
        rig.Mobile = false;
        seconds(kFrame);
    }
};

TEST_F(FollowBehindTest, TheViewComesRoundOnlyBehindAForwardWalk) {
    // Walking sideways or towards the camera the screen's directions must
    // hold: a view that swung round would flip left and right under the keys.
    struct Case { const char* what; float heading, speed, lowest, highest; };
    const Case cases[] = {
        {"half right, ahead", 45, 3.0f, 15, 40},
        {"a little left, ahead", -20, 6.5f, -20, -8},
        {"straight ahead", 0, 3.0f, -0.1f, 0.1f},
        {"walking right across the view", 90, 3.0f, -0.1f, 0.1f},
        {"running left across it", -90, 6.5f, -0.1f, 0.1f},
        {"straight at the camera", 180, 3.0f, -0.1f, 0.1f},
        {"back and to the left", -135, 3.0f, -0.1f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.m_LookAngle = 0;
        walk(c.heading, c.speed);
        seconds(1.0);
        EXPECT_GE(rig.m_LookAngle, c.lowest);
        EXPECT_LE(rig.m_LookAngle, c.highest);
    }
}

TEST_F(FollowBehindTest, AfterAPauseTheViewTidiesOnlyASmallOffset) {
    // A player who stopped half-turned gets the view behind them; one who
    // stopped facing across or towards the camera keeps the view, so the
    // next short press walks the way it did.
    struct Case { const char* what; float heading, settled; };
    const Case cases[] = {
        {"a little right", 40, 40},
        {"a little left", -30, -30},
        {"across the view", 90, 0},
        {"towards the camera", 180, 0},
        {"back and to the right", 135, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.m_LookAngle = 0;
        walk(c.heading, 3.0f);
        seconds(0.05);
        rig.m_LookAngle = 0;  // only the pause's turn is measured
        walk(c.heading, 0.0f);
        seconds(1.0);
        EXPECT_NEAR(rig.m_LookAngle, 0.0f, 0.1f) << "not at once after the walk";
        seconds(0.6);
        if (c.settled != 0) {
            EXPECT_GT(std::fabs(rig.m_LookAngle), 0.5f);
            EXPECT_LT(std::fabs(rig.m_LookAngle), 30.0f) << "gently";
        }
        seconds(10.0);
        EXPECT_NEAR(rig.m_LookAngle, c.settled, 1.0f) << "settles behind, not past, or holds";
    }
}

TEST_F(FollowBehindTest, ItNeverTurnsPastTheWalkAndEasesTheRigRound) {
    walk(20, 6.5f);
    seconds(0.1);
    const float yawAfterATenth = root.transform().eulerAngles().y;
    EXPECT_GT(yawAfterATenth, 0.2f);
    EXPECT_LT(yawAfterATenth, rig.m_LookAngle + 0.01f) << "the rig eases after the wanted angle";
    seconds(10.0);
    EXPECT_NEAR(rig.m_LookAngle, 20.0f, 0.5f) << "settles behind the player, not past them";
}

TEST_F(FollowBehindTest, HeldKeysWalkStraightWhileTheViewComesRound) {
    // The walk goes by the view and the view comes round behind the walk:
    // were the turn fed back, held keys would walk the officer in a circle.
    auto& walker = player.addComponent<PlayerMovement>();
    walker.view = &lens;
    engine.input().setKey("w", true);
    engine.input().setKey("d", true);
    seconds(0.2);
    const Vec3 start = player.transform().position();
    seconds(2.0);
    const Vec3 middle = player.transform().position();
    seconds(2.0);
    const Vec3 end = player.transform().position();
    const Vec3 first = middle - start, second = end - middle;
    EXPECT_NEAR(std::atan2(first.x, first.z) * kRadToDeg, 45.0f, 1.0f);
    EXPECT_NEAR(std::atan2(second.x, second.z) * kRadToDeg, 45.0f, 1.0f) << "the same world direction throughout";
    EXPECT_GT(rig.m_LookAngle, 30.0f) << "while the view came round behind the walk";

    // New keys walk by the view as it now is.
    engine.input().setKey("d", false);
    seconds(0.2);
    const Vec3 before = player.transform().position();
    seconds(0.5);
    const Vec3 ahead = player.transform().position() - before;
    EXPECT_NEAR(std::atan2(ahead.x, ahead.z) * kRadToDeg, rig.m_LookAngle, 3.0f);
}

TEST_F(FollowBehindTest, ADragWinsAndTheViewStaysWhereItWasPutForAMoment) {
    engine.input().setMouseButton(2, true);
    engine.input().setAxis("Mouse X", 2.0f);
    walk(120, 3.0f);
    seconds(0.5);
    engine.input().setMouseButton(2, false);
    engine.input().setAxis("Mouse X", 0.0f);
    seconds(kFrame);  // the last sampled drag still turns this frame
    const float dragged = rig.m_LookAngle;
    EXPECT_NEAR(dragged, 2.0f * 1.5f * 31, 3.1f) << "only the drag's turn";
    seconds(1.0);
    EXPECT_NEAR(rig.m_LookAngle, dragged, 0.01f) << "held after the drag";
    seconds(1.0);
    EXPECT_NE(rig.m_LookAngle, dragged) << "following again";
}

TEST_F(FollowBehindTest, NoFollowingInFocusModeOrWhileThePlayerIsAway) {
    walk(90, 3.0f);
    rig.focus = true;
    seconds(0.5);
    EXPECT_FLOAT_EQ(rig.m_LookAngle, root.transform().localEulerAngles().y) << "focus mode owns the yaw";
    rig.focus = false;
    rig.m_LookAngle = 0;
    player.setActive(false);  // in a car or a cutscene
    seconds(0.5);
    EXPECT_FLOAT_EQ(rig.m_LookAngle, 0.0f);
}

TEST_F(FollowBehindTest, AKeyHeldOrTappedAcrossOrBackLeavesTheViewWhereItIs) {
    // The screen's directions must stay put under a key walking across or
    // towards the camera: held, or tapped with pauses as a first-time
    // player moves, the officer walks the way the key points on screen.
    auto& walker = player.addComponent<PlayerMovement>();
    walker.view = &lens;
    struct Case { const char* what; const char* key; float heading; };
    const Case cases[] = {{"back", "s", 180}, {"right", "d", 90}, {"left", "a", -90}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        rig.m_LookAngle = 0;
        seconds(0.5);
        for (double hold : {3.0, 0.15, 0.15, 0.15}) {
            engine.input().setKey(c.key, true);
            seconds(hold);
            const Vec3 before = player.transform().position();
            seconds(0.1);
            engine.input().setKey(c.key, false);
            const Vec3 step = player.transform().position() - before;
            EXPECT_NEAR(std::remainder(std::atan2(step.x, step.z) * kRadToDeg - c.heading, 360.0f), 0.0f, 5.0f);
            seconds(3.0);  // a player's pause between presses
            EXPECT_NEAR(rig.m_LookAngle, 0.0f, 2.0f);
        }
    }
}

}  // namespace
}  // namespace pd
