/*
 * Builds a small scene around a thief at the origin and steps the engine at 60 frames a second to
 * follow its sight, chase, loss and waypoint pauses. A test calls makeThief, places targets and
 * walls, lets simulated time pass and then reads the public state of FieldOfView next to the
 * agent's speed and the animator's flags. Scans and waits run on engine time, so the lengths
 * passed to seconds matter: they are chosen to end shortly before or after a timer is due. The
 * waypoint tests call the trigger handler themselves and share the static GameManager::instance,
 * which they set up and clear around each test.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "game/gameplay/GameManager.h"
#include "game/world/thief/FieldOfView.h"

namespace pd {
namespace {

// Layers are bit positions: layer 8 becomes the mask 1u << 8, which is 256. The glass layer is put
// in neither mask, so the eyes should look straight through it.
constexpr int kPlayerLayer = 8;
constexpr int kWallLayer = 9;
constexpr int kGlassLayer = 10;
constexpr double kFrame = 1.0 / 60;

// The thief at the origin looking along +Z; targets and walls are built
// where a test puts them.
struct ThiefScene {
    Engine engine;
    GameObject& thief = engine.createObject("gangster2");
    NavMeshAgent* agent = nullptr;
    Animator* animator = nullptr;
    FieldOfView* eyes = nullptr;

    // Must run before sees or any use of agent, animator or eyes, which are null until then.
    void makeThief(float viewAngle, float viewRadius = 10) {
        agent = &thief.addComponent<NavMeshAgent>();
        animator = &thief.addComponent<Animator>();
        eyes = &thief.addComponent<FieldOfView>();
        eyes->viewAngle = viewAngle;
        eyes->viewRadius = viewRadius;
        eyes->targetMask = 1u << kPlayerLayer;
        eyes->obstacleMask = 1u << kWallLayer;
    }
    GameObject& target(const char* name, Vec3 at) {
        GameObject& o = engine.createObject(name);
        o.setLayer(kPlayerLayer);
        o.transform().setPosition(at);
        // The collider is what makes the object findable by an overlap query; without it a target
        // would stay unseen wherever it stood.
        o.addComponent<SphereCollider>().radius = 0.4f;
        return o;
    }
    GameObject& wall(Vec3 at, int layer) {
        GameObject& o = engine.createObject("Wall");
        o.setLayer(layer);
        o.transform().setPosition(at);
        o.addComponent<BoxCollider>().size = {6, 3, 0.5f};
        return o;
    }
    void seconds(double s) {
        // Adding 0.5 rounds to the nearest frame, so a quotient that comes out just under a whole
        // number doesn't lose one: 0.25 s gives 15 frames.
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5); i < n; ++i) engine.step(kFrame);
    }
    bool sees(const GameObject& o) const {
        // Compares addresses, not names, so two objects with the same name stay distinct.
        for (const auto& v : eyes->visibleTargets)
            if (v.get() == &o) return true;
        return false;
    }
};

// Lets TEST_F bodies use the scene's members directly, while the table tests build a new plain
// ThiefScene for every case.
struct FieldOfViewTest : ::testing::Test, ThiefScene {};

TEST(FieldOfViewCone, IsStrictAtItsEdge) {
    struct Case { float viewAngle; Vec3 at; bool seen; const char* what; };
    // A target counts when its angle from +Z is below half of viewAngle. With 180 the limit is 90:
    // {5, 0, 0} lies at exactly 90 and fails, while {5, 0, 0.2} lies at about 87.7 and passes. At
    // distance 12 even the near side of the 0.4 sphere is 11.6 away, beyond the radius of 10.
    const Case cases[] = {
        {90, {0, 0, 5}, true, "straight ahead"},
        {180, {5, 0, 0}, false, "exactly at the half angle of 90"},
        {180, {5, 0, 0.2f}, true, "just inside"},
        {180, {0, 5, 0}, false, "straight above is also 90 degrees off"},
        {0, {0, 0, 5}, false, "a cone of 0 sees nothing, not even dead ahead"},
        {60, {0, 0, -5}, false, "behind"},
        {90, {0, 0, 12}, false, "outside the radius"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ThiefScene f;
        f.makeThief(c.viewAngle);
        GameObject& player = f.target("Policemann", c.at);
        f.seconds(0.25);  // the first scan is 0.2 s after start
        EXPECT_EQ(f.sees(player), c.seen);
        EXPECT_EQ(f.eyes->detect, c.seen);
    }
}

TEST(FieldOfViewCone, OnlyObstacleLayersBlockTheView) {
    for (int layer : {kWallLayer, kGlassLayer}) {
        SCOPED_TRACE(layer);
        ThiefScene f;
        f.makeThief(90);
        // The wall crosses the line of sight halfway between the thief at 0 and the target at 6,
        // so its layer is the one thing that differs between the two runs.
        f.wall({0, 0, 3}, layer);
        GameObject& player = f.target("Policemann", {0, 0, 6});
        f.seconds(0.25);
        EXPECT_EQ(f.sees(player), layer == kGlassLayer);
    }
}

TEST_F(FieldOfViewTest, ChasesTheFirstTargetTheOverlapQueryReturns) {
    makeThief(120);
    GameObject& first = target("First", {2, 0, 6});
    GameObject& second = target("Second", {-2, 0, 5});  // nearer, but registered later
    seconds(0.25);
    ASSERT_EQ(eyes->visibleTargets.size(), 2u);
    EXPECT_EQ(eyes->visibleTargets[0].get(), &first);
    EXPECT_EQ(eyes->visibleTargets[1].get(), &second);
    EXPECT_EQ(eyes->PlayerTarget.get(), &first);
    EXPECT_EQ(eyes->Target.get(), &first);
    EXPECT_TRUE(animator->getBool("Run"));
    EXPECT_FLOAT_EQ(agent->speed, 7.0f);
    // The targets stand on opposite sides of x = 0, so the sign of x shows which one is being
    // chased.
    EXPECT_GT(thief.transform().position().x, 0.0f) << "running towards the first one";
}

TEST_F(FieldOfViewTest, ReachingTheTargetIsLogged) {
    makeThief(90);
    target("Policemann", {0, 0, 1.8f});
    // Taken before any frame runs, so lines logged by earlier tests can't satisfy the check.
    std::size_t from = Log::lineCount();
    seconds(0.25);
    EXPECT_TRUE(Log::containsSince("Pkrloo", from));
}

TEST_F(FieldOfViewTest, LosingTheTargetLeavesTheThiefStandingUntilHeSeesOneAgain) {
    makeThief(90);
    GameObject& player = target("Policemann", {0, 0, 8});
    seconds(0.25);
    ASSERT_TRUE(eyes->detect);

    player.setActive(false);  // out of sight
    // Long enough for another scan, which finds nothing and starts the wait for a lost target.
    seconds(0.25);
    EXPECT_FALSE(eyes->detect);
    EXPECT_FALSE(eyes->Target);
    EXPECT_TRUE(eyes->Lost);
    seconds(0.05);  // the agent may finish the step it was on when the scan came
    Vec3 stoodAt = thief.transform().position();
    seconds(6);  // past LostTime
    EXPECT_FALSE(eyes->Lost);
    EXPECT_FALSE(eyes->PlayerTarget);
    EXPECT_FLOAT_EQ(agent->speed, 0.0f) << "without a target the thief stands";
    EXPECT_FALSE(animator->getBool("Walk"));
    EXPECT_FALSE(animator->getBool("Run"));
    EXPECT_EQ(thief.transform().position(), stoodAt);

    player.setActive(true);
    seconds(0.25);
    EXPECT_TRUE(eyes->detect);
    EXPECT_FLOAT_EQ(agent->speed, 7.0f);
}

TEST_F(FieldOfViewTest, ASightingDuringTheWaitKeepsTheChaseAndLeavesLostSet) {
    // Lost is cleared when the wait ends without a target in sight. Here the wait ends during a
    // chase, so the flag stays set, and the second loss then starts no new wait that could clear
    // it. The thief still stops, because standing doesn't depend on Lost.
    makeThief(90);
    GameObject& player = target("Policemann", {0, 0, 8});
    seconds(0.25);
    player.setActive(false);
    seconds(0.25);
    ASSERT_TRUE(eyes->Lost);
    player.setActive(true);
    seconds(1);
    ASSERT_TRUE(eyes->detect);
    seconds(5);  // the wait ends while chasing: no changes
    EXPECT_TRUE(eyes->Lost);
    EXPECT_TRUE(eyes->Target);
    player.setActive(false);
    seconds(7);
    EXPECT_TRUE(eyes->Lost) << "no new lost-target wait while Lost stays set";
    EXPECT_FLOAT_EQ(agent->speed, 0.0f);
}

TEST_F(FieldOfViewTest, DirFromAngleIsMeasuredFromPlusZTowardsPlusX) {
    makeThief(90);
    // A yaw of 90 turns the thief's forward to +X. Local angles add to it: -90 gives 0, which is
    // +Z, and 90 gives 180, which is -Z. Global angles ignore the yaw.
    thief.transform().setEulerAngles({0, 90, 0});
    struct Case { float angle; bool global; Vec3 expected; };
    const Case cases[] = {
        {0, true, {0, 0, 1}}, {90, true, {1, 0, 0}}, {0, false, {1, 0, 0}}, {-90, false, {0, 0, 1}}, {90, false, {0, 0, -1}},
    };
    for (const Case& c : cases) {
        Vec3 d = eyes->DirFromAngle(c.angle, c.global);
        EXPECT_NEAR(d.x, c.expected.x, 1e-5f) << c.angle << (c.global ? " global" : " local");
        EXPECT_NEAR(d.y, 0.0f, 1e-6f);
        EXPECT_NEAR(d.z, c.expected.z, 1e-5f) << c.angle << (c.global ? " global" : " local");
    }
}

// Waypoint contacts, delivered directly: the physics world's own trigger
// delivery is its own subject.
struct WaypointContactTest : FieldOfViewTest {
    GameObject& managerObject = engine.createObject("GameManager");
    GameManager* manager = nullptr;
    GameObject& destination = engine.createObject("Destination");

    void SetUp() override {
        managerObject.setActive(false);  // registered, but no level set-up
        manager = &managerObject.addComponent<GameManager>();
        // The counter runs from 0 to 3 and wraps on the fourth contact.
        manager->MaxWayPoints = 4;
        GameManager::instance = manager;
        makeThief(90);
        destination.transform().setPosition({0, 0, 20});
        eyes->Target = &destination;  // walking somewhere, as the scene sets it
        engine.step(kFrame);             // start: the thief finds its agent
    }
    // The engine that owns the manager dies with the fixture, so a pointer left here would dangle
    // into the next test.
    void TearDown() override { GameManager::instance = nullptr; }
    // Tests place markers at z 30 or further, past the destination at z 20, and hand them to the
    // handler themselves.
    BoxCollider& marker(const char* name, Vec3 at) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(at);
        auto& box = o.addComponent<BoxCollider>();
        box.isTrigger = true;
        return box;
    }
};

TEST_F(WaypointContactTest, PausesThenWalksOn) {
    BoxCollider& a = marker("WayPoint", {0, 0, 30});
    seconds(0.1);
    eyes->onTriggerEnter(a);
    EXPECT_FALSE(a.enabled());
    EXPECT_FLOAT_EQ(agent->speed, 0.0f);
    EXPECT_FALSE(animator->getBool("Walk"));
    // Times count from the contact: at 2.4 s the thief still stands, at 2.6 s he walks, and at 4.7
    // s the marker is on again.
    seconds(2.4);
    EXPECT_FLOAT_EQ(agent->speed, 0.0f);
    seconds(0.2);  // 2.5 s: Re_Target
    EXPECT_FLOAT_EQ(agent->speed, 4.0f);
    EXPECT_TRUE(animator->getBool("Walk"));
    seconds(2.1);  // 4.5 s: the marker is armed again
    EXPECT_TRUE(a.enabled());
}

TEST_F(WaypointContactTest, TwoMarkersWithinTheRearmTimeReenableOnlyTheSecond) {
    BoxCollider& a = marker("WayPoint", {0, 0, 30});
    BoxCollider& b = marker("WayPoint", {0, 0, 40});
    eyes->onTriggerEnter(a);
    seconds(1);
    eyes->onTriggerEnter(b);
    EXPECT_EQ(eyes->colObj.get(), &b);
    // Both re-arms go through colObj, which the second contact has overwritten. The contact with a
    // was at 0 s, so its re-arm at 4.5 s switches on b; the clock now reads 4.6 s.
    seconds(3.6);  // a's re-arm is due, and lands on b
    EXPECT_TRUE(b.enabled());
    EXPECT_FALSE(a.enabled());
    // Switched off by hand so that b's own re-arm, due at 5.5 s, shows as a separate event.
    b.setEnabled(false);
    seconds(1.0);  // b's own re-arm
    EXPECT_TRUE(b.enabled());
    seconds(10);
    EXPECT_FALSE(a.enabled()) << "the first marker stays off";
}

TEST_F(WaypointContactTest, CounterCyclesBelowMaxWayPointsAndOtherNamesAreIgnored) {
    BoxCollider& m = marker("WayPoint", {0, 0, 30});
    BoxCollider& other = marker("Reach", {0, 0, 30});
    std::vector<int> counts;
    for (int i = 0; i < 6; ++i) {
        eyes->onTriggerEnter(other);
        // The first contact disables the marker, but a direct call doesn't pass through physics,
        // so later rounds still count. If "Reach" counted too, the numbers would advance by two a
        // round.
        eyes->onTriggerEnter(m);
        counts.push_back(manager->wayPointCount);
    }
    EXPECT_EQ(counts, (std::vector<int>{1, 2, 3, 0, 1, 2}));
    EXPECT_TRUE(other.enabled());
}

TEST_F(WaypointContactTest, WithoutALevelControllerTheThiefStillPauses) {
    GameManager::instance = nullptr;
    BoxCollider& m = marker("WayPoint", {0, 0, 30});
    eyes->onTriggerEnter(m);
    EXPECT_FALSE(m.enabled());
    EXPECT_FLOAT_EQ(agent->speed, 0.0f);
    // The local pointer outlives the cleared instance, which lets the test confirm that the count
    // wasn't touched.
    EXPECT_EQ(manager->wayPointCount, 0);
}

}  // namespace
}  // namespace pd
