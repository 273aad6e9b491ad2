// Solid colliders stop bodies that are not kinematic, and they slide along.

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace pd::testing {
namespace {

bool overlapsAnySolid(Engine& engine, const Collider& mover) {
    const ColliderShape mine = mover.worldShape();
    // The radius of 5 reaches well past the movers used here, whose half diagonal is under 0.9, so
    // a solid that cuts into the mover also lies within the query.
    for (Collider* other : engine.physics().overlapSphere(mine.center, 5.0f, PhysicsWorld::kAllLayers, false)) {
        Vec3 n;
        float depth = 0.0f;
        // The query is centred on the mover, so its own collider can be among the results and has
        // to be skipped.
        if (other != &mover && penetration(mine, other->worldShape(), &n, &depth) && depth > 1e-3f) return true;
    }
    return false;
}

TEST(PhysicsSolids, WallStopsABodyAndItSlidesAlong) {
    struct Case {
        const char* name;
        bool sphere;
        Vec3 velocity;
        float wallThickness;
        float wallYaw;
        float expectSlideZ;  // how far it should get along the wall
    } cases[] = {
        {"head on", false, {5, 0, 0}, 1.0f, 0.0f, 0.0f},
        {"at an angle, slides", false, {5, 0, 5}, 1.0f, 0.0f, 5.0f},
        {"sphere at an angle", true, {5, 0, 5}, 1.0f, 0.0f, 5.0f},
        {"fast into a thin wall", false, {150, 0, 0}, 0.2f, 0.0f, 0.0f},
        {"wall turned about the vertical", false, {5, 0, 0}, 1.0f, 30.0f, -1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        GameObject& wall = makeBox(engine, "wall", {3, 0, 0}, {c.wallThickness, 3, 40});
        wall.transform().setEulerAngles({0, c.wallYaw, 0});
        GameObject& mover = c.sphere ? makeSphere(engine, "mover", {}, 0.5f) : makeBox(engine, "mover", {}, {1, 1, 1});
        Rigidbody& body = addBody(mover, false);
        // At 150 units a second a 0.02 s step covers 3 units, against a wall 0.2 thick. Placing
        // the body only at the end of each step could carry it past the wall.
        body.velocity = c.velocity;
        bool everInside = false;
        // 1.2 s: 60 physics steps.
        for (int frame = 0; frame < 72; ++frame) {
            engine.step(1.0 / 60.0);
            // The flag stays set once raised, so a brief overlap in the middle of the run still
            // fails the case.
            everInside = everInside || overlapsAnySolid(engine, *mover.getComponent<Collider>());
        }
        const Vec3 p = mover.transform().position();
        EXPECT_FALSE(everInside);
        // Still on the near side of the wall.
        const Vec3 wallNormal = wall.transform().right();
        // Overlap is sampled only between frames, so a body that jumped clean across would leave
        // everInside false. The sign of this dot product catches that: it is negative on the side
        // where the mover started.
        EXPECT_LT(dot(p - wall.transform().position(), wallNormal), 0.0f);
        EXPECT_GT(dot(body.velocity, wallNormal), -1e-3f) << "the speed into the wall is taken away";
        if (c.wallYaw == 0.0f) {
            // The wall's near face less the mover's half width: 3 - 0.5 - 0.5 = 2.0 for the thick
            // wall, 3 - 0.1 - 0.5 = 2.4 for the thin one.
            EXPECT_NEAR(p.x, 3.0f - c.wallThickness / 2 - 0.5f, 0.05f);
            // It keeps its whole speed along the wall.
            EXPECT_NEAR(p.z, c.expectSlideZ * 1.2f, 0.05f);
        } else {
            // Taking the part along the normal out of (5, 0, 0) at 30 degrees leaves about (1.25,
            // 0, 2.17), so the body drifts towards positive z.
            EXPECT_GT(p.z, 0.5f) << "a turned wall deflects the body along itself";
        }
    }
}

TEST(PhysicsSolids, MovePositionSweepsAndKinematicBodiesAreNotPushed) {
    Engine engine;
    makeBox(engine, "wall", {3, 0, 0}, {1, 3, 10});
    GameObject& walker = makeBox(engine, "walker", {}, {1, 1, 1});
    Rigidbody& walking = addBody(walker, false);
    runPhysicsSteps(engine, 1);

    // Asked to go through the wall, it stops against it at once.
    walking.movePosition({8, 0, 1});
    // No step runs between the call and these checks, so movePosition must resolve the sweep
    // itself. The near face at 2.5 less half a width gives x = 2.0, while the sideways part of the
    // move is kept.
    EXPECT_NEAR(walker.transform().position().x, 2.0f, 0.05f);
    EXPECT_NEAR(walker.transform().position().z, 1.0f, 0.05f);

    // A kinematic body goes where code puts it, inside the wall included,
    // and no step pushes it out or moves it by its velocity.
    GameObject& ghost = makeBox(engine, "ghost", {}, {1, 1, 1});
    Rigidbody& ghostBody = addBody(ghost, true);
    // Were this velocity applied, ten steps would shift the ghost by 5 * 0.2 = 1 unit, which the
    // exact comparison below would show.
    ghostBody.velocity = {5, 0, 0};
    ghostBody.movePosition({3, 0, -3});
    runPhysicsSteps(engine, 10);
    EXPECT_EQ(ghost.transform().position(), Vec3(3, 0, -3));
}

TEST(PhysicsSolids, ABodyDoesNotCollideWithItselfAndTriggersDoNotBlock) {
    Engine engine;
    makeBox(engine, "zone", {3, 0, 0}, {1, 3, 10}, true);
    GameObject& car = makeBox(engine, "car", {}, {1, 1, 2});
    GameObject& door = car.createChild("door");
    door.transform().localPosition = {0.4f, 0, 0};
    door.addComponent<BoxCollider>();  // overlaps the car's own box
    Rigidbody& body = addBody(car, false);
    body.velocity = {5, 0, 0};
    // 50 steps of 0.02 s at speed 5 give x = 5.0, which takes the car right through the zone
    // spanning 2.5 to 3.5. A blocking trigger or a push from the door would change x or z.
    runPhysicsSteps(engine, 50);
    EXPECT_NEAR(car.transform().position().x, 5.0f, 0.05f);
    EXPECT_NEAR(car.transform().position().z, 0.0f, 1e-4f);
}

TEST(PhysicsSolids, GravityIsOffUnlessAskedAndThenTheGroundHolds) {
    Engine engine;
    // Centred at -0.5 and 1 thick, the ground has its top at y = 0, so a unit box at rest on it
    // has its centre at 0.5.
    makeBox(engine, "ground", {0, -0.5f, 0}, {20, 1, 20});
    GameObject& floating = makeBox(engine, "floating", {-3, 2, 0}, {1, 1, 1});
    addBody(floating, false);
    GameObject& falling = makeBox(engine, "falling", {3, 2, 0}, {1, 1, 1});
    addBody(falling, false).useGravity = true;
    runPhysicsSteps(engine, 100);
    EXPECT_EQ(floating.transform().position(), Vec3(-3, 2, 0));
    EXPECT_NEAR(falling.transform().position().y, 0.5f, 0.01f);
    EXPECT_NEAR(falling.getComponent<Rigidbody>()->velocity.y, 0.0f, 0.5f);
}

}  // namespace
}  // namespace pd::testing
