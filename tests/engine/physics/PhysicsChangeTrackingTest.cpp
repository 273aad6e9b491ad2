// The world re-reads only colliders that changed, so every way a collider
// can change must reach it: its own transform, a parent's, a re-parenting,
// and its own size, centre and trigger fields.

#include <gtest/gtest.h>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace pd::testing {
namespace {

// Whether a short downward ray at x = `at` hits the crate.
bool hitAt(Engine& engine, float at) {
    RaycastHit hit;
    return engine.physics().raycast({at, 5, 0}, {0, -1, 0}, 10, PhysicsWorld::kAllLayers, &hit) &&
           hit.collider->gameObject().name() == "Crate";
}

TEST(PhysicsChangeTracking, EveryKindOfChangeIsSeenAtTheNextStep) {
    Engine engine;
    GameObject& truck = engine.createObject("Truck");
    GameObject& bed = truck.createChild("Bed");
    GameObject& crate = bed.createChild("Crate");
    auto& box = crate.addComponent<BoxCollider>();
    GameObject& lorry = engine.createObject("Lorry");
    lorry.transform().setPosition({40, 0, 0});
    runPhysicsSteps(engine, 1);
    ASSERT_TRUE(hitAt(engine, 0));

    const struct {
        const char* what;
        void (*change)(GameObject& truck, GameObject& bed, GameObject& lorry, BoxCollider& box);
        float hitAt, missAt;
    } changes[] = {
        {"the top parent moves", [](GameObject& t, GameObject&, GameObject&, BoxCollider&) { t.transform().localPosition = Vec3{10, 0, 0}; }, 10, 0},
        {"the middle turns", [](GameObject&, GameObject& b, GameObject&, BoxCollider& box) {
             box.center = Vec3{0, 0, 3};  // three along the bed's forward, which turns to +X
             b.transform().localRotation = Quat::euler({0, 90, 0});
         }, 13, 10},
        {"the size grows", [](GameObject&, GameObject&, GameObject&, BoxCollider& box) { box.size = Vec3{9, 1, 9}; }, 16.5f, 18},
        {"re-parented under another object", [](GameObject&, GameObject& b, GameObject& l, BoxCollider&) { b.setParent(&l, false); }, 43, 13},
        {"made a trigger (rays asked to skip triggers)", [](GameObject&, GameObject&, GameObject&, BoxCollider& box) { box.isTrigger = true; }, 43, 43},
    };
    for (const auto& c : changes) {
        c.change(truck, bed, lorry, box);
        runPhysicsSteps(engine, 1);
        const bool trigger = box.isTrigger;
        RaycastHit hit;
        const bool solidHit = engine.physics().raycast({c.hitAt, 5, 0}, {0, -1, 0}, 10, PhysicsWorld::kAllLayers, &hit, false);
        EXPECT_EQ(solidHit, !trigger) << c.what;
        if (!trigger) {
            EXPECT_TRUE(hitAt(engine, c.hitAt)) << c.what;
            EXPECT_FALSE(hitAt(engine, c.missAt)) << c.what << ": the old place is empty";
        }
    }
}

}  // namespace
}  // namespace pd::testing
