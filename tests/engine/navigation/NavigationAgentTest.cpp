// The navigation agent: around walls to a destination without touching
// them, standing still (and saying so) when there is no way.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationGrid.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace pd::testing {
namespace {

// A town floor, which must not count as an obstacle, and an agent.
struct Town {
    // The engine hands out both objects below by reference. Nothing here deletes them, so the two
    // pointers are borrowed and must not be used once the engine is gone.
    Engine engine;
    GameObject* agentObject;
    NavMeshAgent* agent;

    Town() {
        // Centred half a metre down and 1 m thick, so its top is the plane y = 0. It reaches 60 m
        // each way, enough for the reachable destinations and the warp used below.
        makeBox(engine, "ground", {0, -0.5f, 0}, {120, 1, 120});
        agentObject = &engine.createObject("thief");
        agent = &agentObject->addComponent<NavMeshAgent>();
        agent->speed = 4.0f;
        // The clearances in the cases depend on this radius and the walls' sizes together.
        agent->radius = 0.4f;
    }
    // The agent's body (a circle of its radius) must never overlap a solid.
    bool touchesSolid() {
        // The probe has radius 0.38 (0.4 * 0.95), so a path that just grazes a wall does not count
        // as touching it. At height 0.5 it spans y 0.12 to 0.88, clear of the floor and of
        // anything hung overhead.
        const Vec3 p = agentObject->transform().position();
        const ColliderShape body = ColliderShape::sphere({p.x, 0.5f, p.z}, agent->radius * 0.95f);
        // The query only gathers candidates near the body; shapesOverlap then decides. The floor
        // is left out by name, so no obstacle in a test may be called "ground".
        for (Collider* c : engine.physics().overlapSphere(body.center, 4.0f, PhysicsWorld::kAllLayers, false))
            if (c->gameObject().name() != "ground" && shapesOverlap(body, c->worldShape())) return true;
        return false;
    }
    // Frames until the agent has no path left, or the limit.
    int walk(int frameLimit, bool* touched, float* widest = nullptr) {
        // A result equal to frameLimit normally means the agent was still under way. Neither
        // touched nor widest is reset here, they only accumulate, so callers must initialise both.
        int frames = 0;
        while (agent->hasPath() && frames < frameLimit) {
            engine.step(1.0 / 60.0);
            ++frames;
            *touched = *touched || touchesSolid();
            if (widest) *widest = std::max(*widest, std::fabs(agentObject->transform().position().x));
            const Vec3 v = agent->velocity();
            // Below about 0.001 m/s the direction means nothing, so facing is checked only while
            // it moves. A dot product of 0.999 allows roughly 2.5 degrees of error.
            if (v.lengthSquared() > 1e-6f) {
                // It faces the way it goes.
                EXPECT_GT(dot(agentObject->transform().forward(), v.normalized()), 0.999f);
            }
        }
        return frames;
    }
};

TEST(NavigationAgent, ReachesADestinationBehindWallsWithoutTouchingThem) {
    struct Case {
        const char* name;
        float wallYaw;
        float stoppingDistance;
    } cases[] = {{"straight wall", 0, 0}, {"turned wall", 35, 0}, {"stops short", 0, 1.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Town town;
        // The wall covers x -6 to 6 at z 4.5 to 5.5, across the straight line to the destination.
        GameObject& wall = makeBox(town.engine, "wall", {0, 1, 5}, {12, 2, 1});
        wall.transform().setEulerAngles({0, c.wallYaw, 0});
        // A pillar right beside the way round, and a sign overhead that is
        // walked under.
        makeBox(town.engine, "pillar", {7.5f, 1, 2}, {1, 2, 1});
        // Its underside is at y = 2.75 and it lies right across the way, so a planner that ignored
        // height would see one more obstacle here.
        makeBox(town.engine, "sign", {0, 3, 2}, {6, 0.5f, 0.5f});
        town.engine.step(1.0 / 60.0);
        town.agent->stoppingDistance = c.stoppingDistance;
        ASSERT_TRUE(town.agent->setDestination({0, 0, 10}));
        // A path straight through would measure 10 m, so anything above 12 proves a detour.
        EXPECT_GT(town.agent->remainingDistance(), 12.0f) << "the path goes round, not through";
        EXPECT_LT(town.agent->remainingDistance(), 20.0f) << "and not far round: about 17 m is the shortest";

        bool touched = false;
        float widest = 0;
        // 1200 frames are 20 seconds, in which 4 m/s covers 80 m. A path under 20 m needs about 5
        // seconds, so hitting the limit means the agent is stuck.
        const int frames = town.walk(60 * 20, &touched, &widest);
        EXPECT_LT(frames, 60 * 20);
        EXPECT_FALSE(touched);
        // Turned by 35 degrees, the wall's half length of 6 reaches only 6 * cos 35 = 4.9 along x,
        // so the bound has to be lower than for the straight wall.
        EXPECT_GT(widest, 4.5f) << "it went round the end of the wall";
        const Vec3 end = town.agentObject->transform().position();
        // Measured on the ground plane only; height plays no part in having arrived.
        const float left = std::hypot(end.x, end.z - 10.0f);
        EXPECT_LE(left, c.stoppingDistance + 0.01f);
        if (c.stoppingDistance > 0) {
            EXPECT_GT(left, 0.5f) << "it stopped short";
        }
        EXPECT_EQ(town.agent->remainingDistance(), 0.0f);
        // One more frame after arrival: the position must match exactly, so even a tiny drift
        // fails.
        town.engine.step(1.0 / 60.0);
        EXPECT_EQ(town.agent->velocity(), Vec3{});
        EXPECT_EQ(town.agentObject->transform().position(), end);
    }
}

TEST(NavigationAgent, WalksRoundAWallBuiltAcrossItsWay) {
    Town town;
    ASSERT_TRUE(town.agent->setDestination({0, 0, 12}));
    // Half a second at 4 m/s is about 2 m, so the agent is under way but still well short of z =
    // 5.5, where the roadblock will begin. The assertion below guards that setup.
    for (int i = 0; i < 30; ++i) town.engine.step(1.0 / 60.0);
    ASSERT_LT(town.agentObject->transform().position().z, 3.0f);
    // No new setDestination follows: the agent has to notice the new solid and plan again by
    // itself. The block ends at x = -5 and 5, hence the bound on widest.
    makeBox(town.engine, "roadblock", {0, 1, 6}, {10, 2, 1});
    bool touched = false;
    float widest = 0;
    town.walk(60 * 20, &touched, &widest);
    EXPECT_FALSE(touched);
    EXPECT_GT(widest, 5.0f);
    EXPECT_NEAR(town.agentObject->transform().position().z, 12.0f, 0.05f);
}

TEST(NavigationAgent, UnreachableDestinationLeavesItStandingWithALogLine) {
    Town town;
    // A closed yard, its middle far from every wall.
    makeBox(town.engine, "north", {20, 1, 26}, {13, 2, 1});
    // Each wall is 13 m long and centred 6 m from the yard's middle, so along its length it runs
    // from 13.5 to 26.5 and overlaps its neighbours at the corners. A shorter wall could open a
    // gap.
    makeBox(town.engine, "south", {20, 1, 14}, {13, 2, 1});
    makeBox(town.engine, "east", {26, 1, 20}, {1, 2, 13});
    makeBox(town.engine, "west", {14, 1, 20}, {1, 2, 13});
    town.engine.step(1.0 / 60.0);

    struct Case {
        const char* name;
        Vec3 destination;
    } cases[] = {{"inside the closed yard", {20, 0, 20}},
                 {"absurdly far", {4e7f, 0, 0}},
                 {"not a number", {std::nanf(""), 0, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Marked anew for each case, so a line logged for an earlier destination cannot satisfy
        // the check.
        const std::size_t logFrom = Log::lineCount();
        EXPECT_FALSE(town.agent->setDestination(c.destination));
        EXPECT_TRUE(Log::containsSince("NavMeshAgent on '/thief' cannot reach", logFrom));
        const Vec3 before = town.agentObject->transform().position();
        for (int i = 0; i < 30; ++i) town.engine.step(1.0 / 60.0);
        EXPECT_EQ(town.agentObject->transform().position(), before);
        EXPECT_FALSE(town.agent->hasPath());
        EXPECT_EQ(town.agent->velocity(), Vec3{});
        // Asking for the same place again (a chase does, every frame) does
        // not fill the log.
        const std::size_t quietFrom = Log::lineCount();
        // Only the logging is suppressed: the repeated request must still report failure.
        EXPECT_FALSE(town.agent->setDestination(c.destination));
        EXPECT_FALSE(Log::containsSince("cannot reach", quietFrom));
    }
    // A reachable place afterwards works as usual.
    EXPECT_TRUE(town.agent->setDestination({-5, 0, 0}));
}

TEST(NavigationAgent, AChasedTargetMovingWithinACellKeepsThePathAndWarpForgetsIt) {
    Town town;
    makeBox(town.engine, "wall", {0, 1, 5}, {12, 2, 1});
    town.engine.step(1.0 / 60.0);
    ASSERT_TRUE(town.agent->setDestination({0.1f, 0, 10.1f}));
    const std::vector<Vec3> before = town.agent->pathCorners();
    // The target shifts by 0.1 on each axis, small enough to stay in its cell, so the corners
    // already planned must survive.
    ASSERT_TRUE(town.agent->setDestination({0.2f, 0, 10.2f}));
    const std::vector<Vec3> after = town.agent->pathCorners();
    ASSERT_EQ(before.size(), after.size());
    // The last corner is the destination itself and is checked separately below. Writing i + 1 <
    // size() also avoids unsigned wrap-around if the path were empty.
    for (std::size_t i = 0; i + 1 < after.size(); ++i) EXPECT_EQ(before[i], after[i]);
    EXPECT_NEAR(after.back().x, 0.2f, 1e-6f);
    EXPECT_NEAR(after.back().z, 10.2f, 1e-6f);

    town.agent->warp({-30, 0, -30});
    EXPECT_FALSE(town.agent->hasPath());
    // A leftover path would pull the agent away from the warped position during this step.
    town.engine.step(1.0 / 60.0);
    EXPECT_EQ(town.agentObject->transform().position(), Vec3(-30, 0, -30));
}

}  // namespace
}  // namespace pd::testing
