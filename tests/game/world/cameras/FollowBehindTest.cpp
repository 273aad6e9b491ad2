#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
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

TEST_F(FollowBehindTest, TheViewComesRoundOnlyForAWalkAcrossIt) {
    struct Case { const char* what; float heading, speed, lowest, highest; };
    const Case cases[] = {
        {"walking right across the view", 90, 3.0f, 20, 40},
        {"running left across it turns faster", -90, 6.5f, -75, -50},
        {"half right, ahead", 45, 3.0f, 12, 30},
        {"straight ahead", 0, 3.0f, -0.1f, 0.1f},
        {"straight at the camera", 180, 3.0f, -0.1f, 0.1f},
        {"standing turned away", 90, 0.0f, -0.1f, 0.1f},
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

TEST_F(FollowBehindTest, ItNeverTurnsPastTheWalkAndEasesTheRigRound) {
    walk(20, 6.5f);
    seconds(0.1);
    const float yawAfterATenth = root.transform().eulerAngles().y;
    EXPECT_GT(yawAfterATenth, 0.5f);
    EXPECT_LT(yawAfterATenth, rig.m_LookAngle + 0.01f) << "the rig eases after the wanted angle";
    seconds(10.0);
    EXPECT_NEAR(rig.m_LookAngle, 20.0f, 0.5f) << "settles behind the player, not past them";
}

TEST_F(FollowBehindTest, ADragWinsAndTheViewStaysWhereItWasPutForAMoment) {
    engine.input().setMouseButton(2, true);
    engine.input().setAxis("Mouse X", 2.0f);
    walk(90, 3.0f);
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

}  // namespace
}  // namespace pd
