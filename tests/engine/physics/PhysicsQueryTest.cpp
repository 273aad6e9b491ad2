// Sphere overlaps and rays: layer masks, triggers, the documented order,
// turned and scaled shapes, and agreement with a plain scan of every
// collider on random scenes.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace pd::testing {
namespace {

// Keeps the order of the result, so comparing names also checks the order, and a failure prints
// names instead of pointers.
std::vector<std::string> names(const std::vector<Collider*>& colliders) {
    std::vector<std::string> out;
    for (const Collider* c : colliders) out.push_back(c->gameObject().name());
    return out;
}

TEST(PhysicsQueries, OverlapSphereHonoursMaskAndTriggersInRegistrationOrder) {
    Engine engine;
    // Apart from "far", each shape has its nearest point 0.5 from the origin, well inside the
    // query radius of 1. What is left out below is therefore left out by mask or trigger flag, not
    // by distance.
    makeBox(engine, "a", {1, 0, 0}, {1, 1, 1}).setLayer(3);
    makeSphere(engine, "b", {-1, 0, 0}, 0.5f).setLayer(5);
    makeBox(engine, "c", {0, 0, 1}, {1, 1, 1}, true).setLayer(3);
    makeBox(engine, "far", {20, 0, 0}, {1, 1, 1}).setLayer(3);
    GameObject& d = makeBox(engine, "d", {0, 0, -1}, {1, 1, 1});
    d.setLayer(0);
    PhysicsWorld& world = engine.physics();
    world.syncTransforms();

    EXPECT_EQ(names(world.overlapSphere({}, 1.0f)), (std::vector<std::string>{"a", "b", "c", "d"}));
    // The mask holds one bit per layer. "far" is on layer 3 too, but its near face is at x = 19.5.
    EXPECT_EQ(names(world.overlapSphere({}, 1.0f, 1u << 3)), (std::vector<std::string>{"a", "c"}));
    // The last argument leaves out triggers, which drops "c".
    EXPECT_EQ(names(world.overlapSphere({}, 1.0f, 1u << 3, false)), (std::vector<std::string>{"a"}));
    // Bits 5 and 0 select layers 5 and 0; layer 0 needs its own bit like any other.
    EXPECT_EQ(names(world.overlapSphere({}, 1.0f, (1u << 5) | 1u)), (std::vector<std::string>{"b", "d"}));
    EXPECT_TRUE(world.overlapSphere({}, 1.0f, 1u << 7).empty());
    // Just short of touching, then touching.
    EXPECT_TRUE(world.overlapSphere({-2.6f, 0, 0}, 1.0f, 1u << 5).empty());
    // The surface of "b" ends at x = -1.5. From -2.6 that is 1.1 away, beyond the radius; from
    // -2.5 it is exactly 1.0, and touching counts as overlap.
    EXPECT_EQ(world.overlapSphere({-2.5f, 0, 0}, 1.0f, 1u << 5).size(), 1u);

    // A collider switched off and on again goes to the end of the order.
    Collider* a = world.overlapSphere({}, 1.0f).front();
    a->setEnabled(false);
    EXPECT_EQ(names(world.overlapSphere({}, 1.0f)), (std::vector<std::string>{"b", "c", "d"}));
    a->setEnabled(true);
    EXPECT_EQ(names(world.overlapSphere({}, 1.0f)), (std::vector<std::string>{"b", "c", "d", "a"}));
    // Nonsense asks nothing of the world.
    EXPECT_TRUE(world.overlapSphere({std::nanf(""), 0, 0}, 1.0f).empty());
    // A negative radius must not be squared into a valid one.
    EXPECT_TRUE(world.overlapSphere({}, -1.0f).empty());
}

TEST(PhysicsQueries, RaycastFindsTheNearestOnTheMask) {
    Engine engine;
    makeBox(engine, "near", {0, 0, 3}, {2, 2, 2}).setLayer(1);
    makeBox(engine, "zone", {0, 0, 6}, {2, 2, 2}, true).setLayer(2);
    makeSphere(engine, "ball", {0, 0, 10}, 1.0f).setLayer(2);
    PhysicsWorld& world = engine.physics();
    world.syncTransforms();
    const Vec3 origin{0, 0, -5};
    const Vec3 ahead = Vec3::forward();

    RaycastHit hit;
    // The direction has length 3 on purpose. The face of "near" is at z = 2, so the distance from
    // z = -5 is 7; a ray that skipped normalising would report a third of that.
    ASSERT_TRUE(world.raycast(origin, ahead * 3.0f, 100.0f, PhysicsWorld::kAllLayers, &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "near");
    EXPECT_NEAR(hit.distance, 7.0f, 1e-4f);
    EXPECT_NEAR(hit.point.z, 2.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    ASSERT_TRUE(world.raycast(origin, ahead, 100.0f, 1u << 2, &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "zone") << "triggers count unless asked not to";
    ASSERT_TRUE(world.raycast(origin, ahead, 100.0f, 1u << 2, &hit, false));
    EXPECT_EQ(hit.collider->gameObject().name(), "ball");
    // The ball's near surface is at z = 10 - 1 = 9, which is 14 from the origin of the ray.
    EXPECT_NEAR(hit.distance, 14.0f, 1e-4f);
    EXPECT_NEAR(hit.normal.z, -1.0f, 1e-4f);

    // The face is 7.0 away, just past this reach.
    EXPECT_FALSE(world.raycast(origin, ahead, 6.9f, PhysicsWorld::kAllLayers, &hit)) << "too short";
    EXPECT_FALSE(world.raycast(origin, -ahead, 100.0f, PhysicsWorld::kAllLayers, &hit)) << "behind";
    EXPECT_FALSE(world.raycast(origin, Vec3{}, 100.0f, PhysicsWorld::kAllLayers, &hit)) << "no direction";
    // From inside "near", the ray sees out of it, to the zone.
    ASSERT_TRUE(world.raycast({0, 0, 3}, ahead, 100.0f, PhysicsWorld::kAllLayers, &hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "zone");
    // An unlimited reach is valid input and must still find the ball.
    ASSERT_TRUE(world.raycast(origin, ahead, std::numeric_limits<float>::infinity(), 1u << 2, &hit, false));
    EXPECT_EQ(hit.collider->gameObject().name(), "ball");

    const std::vector<RaycastHit> all = world.raycastAll(origin, ahead, 100.0f);
    // Hits come nearest first, triggers included: "near" at 7, "zone" at 10, "ball" at 14.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject().name(), "near");
    EXPECT_EQ(all[1].collider->gameObject().name(), "zone");
    EXPECT_EQ(all[2].collider->gameObject().name(), "ball");
}

TEST(PhysicsQueries, TurnedAndScaledShapes) {
    Engine engine;
    // A 4 x 1 x 1 box turned 45 degrees: its long side runs from (-1.4, 1.4)
    // to (1.4, -1.4) on the ground.
    GameObject& beam = makeBox(engine, "beam", {}, {4, 1, 1});
    beam.transform().setEulerAngles({0, 45, 0});
    // A sphere under a parent scaled unevenly takes the largest axis.
    GameObject& parent = engine.createObject("parent");
    parent.transform().setPosition({20, 0, 0});
    // The largest axis is 3, so the child's radius of 1 becomes 3 in every direction, not only
    // along y.
    parent.transform().localScale = {1, 3, 2};
    GameObject& ball = parent.createChild("ball");
    ball.addComponent<SphereCollider>().radius = 1.0f;
    // A box under a turned, scaled parent, offset by its centre.
    GameObject& frame = engine.createObject("frame");
    frame.transform().setPosition({-20, 0, 0});
    frame.transform().setEulerAngles({0, 90, 0});
    frame.transform().localScale = {2, 2, 2};
    GameObject& panel = frame.createChild("panel");
    auto& panelBox = panel.addComponent<BoxCollider>();
    panelBox.size = {1, 1, 1};
    panelBox.center = {0, 0, 1};  // two metres along the frame's forward, which is +X
    PhysicsWorld& world = engine.physics();
    world.syncTransforms();

    // This point lies about 1.5 from the centre along the beam's long axis, inside the half length
    // of 2. The mirrored point below is just as far along the short axis, where the half width is
    // 0.5, though the axis-aligned bounds reach about 1.77 both ways.
    EXPECT_EQ(world.overlapSphere({1.06f, 0, -1.06f}, 0.05f).size(), 1u);
    EXPECT_TRUE(world.overlapSphere({1.06f, 0, 1.06f}, 0.05f).empty()) << "inside the bounds, outside the box";
    RaycastHit hit;
    ASSERT_TRUE(world.raycast({0, 0, 5}, -Vec3::forward(), 10.0f, PhysicsWorld::kAllLayers, &hit));
    // The ray meets the long side at 45 degrees, so the half width of 0.5 becomes 0.5 / cos 45 =
    // 0.70711 along z. The normal has equal x and z parts for the same reason.
    EXPECT_NEAR(hit.distance, 5.0f - 0.70711f, 1e-3f);
    EXPECT_NEAR(hit.normal.x, 0.70711f, 1e-3f);
    EXPECT_NEAR(hit.normal.z, 0.70711f, 1e-3f);

    // The scaled sphere's top is at y = 3. The probe of radius 0.05 at 2.9 is inside; at 3.1 its
    // lowest point is 3.05, just clear.
    EXPECT_EQ(world.overlapSphere({20, 2.9f, 0}, 0.05f).size(), 1u);
    EXPECT_TRUE(world.overlapSphere({20, 3.1f, 0}, 0.05f).empty());

    // The scale of 2 applies to both offset and size: the box is centred at x = -20 + 2 = -18 with
    // a half size of 1. So y = 0.9 is inside, 1.1 is outside even with the probe's radius, and the
    // frame's own origin at x = -20 is a metre from the box.
    EXPECT_EQ(world.overlapSphere({-18, 0.9f, 0}, 0.05f).size(), 1u);
    EXPECT_TRUE(world.overlapSphere({-20, 0, 0}, 0.05f).empty());
    EXPECT_TRUE(world.overlapSphere({-18, 1.1f, 0}, 0.05f).empty());
}

// Random scenes: the world's answers must equal a plain scan over every
// collider, including after colliders moved, left and came back.
TEST(PhysicsQueryProperty, QueriesEqualALinearScan) {
    // A fixed seed gives the same sequence on each run, so the round and query numbers in a
    // failure message lead back to the same case.
    std::mt19937 random(20240611u);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto chance = [&](float p) { return uniform(0.0f, 1.0f) < p; };

    Engine engine;
    PhysicsWorld& world = engine.physics();
    // Must be kept in step with the world by hand, since overlap results are compared element by
    // element, order included.
    std::vector<Collider*> order;  // registration order, as the test sees it
    std::vector<GameObject*> parents;
    for (int i = 0; i < 6; ++i) {
        GameObject& p = engine.createObject("parent");
        p.transform().setPosition({uniform(-40, 40), uniform(-1, 1), uniform(-40, 40)});
        p.transform().setEulerAngles({chance(0.5f) ? uniform(0, 360) : 0.0f, uniform(0, 360), 0});
        // Uneven scales together with turned parents and turned children exercise the harder
        // transform cases.
        p.transform().localScale = {uniform(0.5f, 2), uniform(0.5f, 2), uniform(0.5f, 2)};
        parents.push_back(&p);
    }
    // Sets the local pose, so an object under a parent lands relative to that parent, while a root
    // object lands in world space.
    auto place = [&](GameObject& o) {
        o.transform().localPosition = {uniform(-60, 60), uniform(-3, 3), uniform(-60, 60)};
        o.transform().setLocalEulerAngles({chance(0.3f) ? uniform(0, 360) : 0.0f, uniform(0, 360),
                                           chance(0.3f) ? uniform(0, 360) : 0.0f});
    };
    for (int i = 0; i < 400; ++i) {
        GameObject& o = chance(0.2f) ? parents[random() % parents.size()]->createChild(std::to_string(i))
                                     : engine.createObject(std::to_string(i));
        place(o);
        // Layers 0 to 7 only, so a random mask lets each of them through about half the time.
        o.setLayer(static_cast<int>(random() % 8));
        Collider* c;
        if (chance(0.4f)) {
            auto& s = o.addComponent<SphereCollider>();
            s.radius = uniform(0.1f, 3);
            c = &s;
        } else {
            auto& b = o.addComponent<BoxCollider>();
            // A few are bigger than a whole district.
            b.size = chance(0.03f) ? Vec3{uniform(40, 90), 1, uniform(40, 90)}
                                   : Vec3{uniform(0.2f, 6), uniform(0.2f, 6), uniform(0.2f, 6)};
            b.center = {uniform(-1, 1), 0, uniform(-1, 1)};
            c = &b;
        }
        c->isTrigger = chance(0.3f);
        order.push_back(c);
    }

    // The reference for overlapSphere: the same filters and the exact shape test applied to each
    // collider, with no shortcut by position. Walking order yields the hits in registration order.
    auto expectedOverlap = [&](Vec3 center, float radius, std::uint32_t mask, bool triggers) {
        std::vector<Collider*> out;
        for (Collider* c : order) {
            const int layer = c->gameObject().layer();
            if (!c->isRegistered() || !((mask >> layer) & 1u) || (c->isTrigger && !triggers)) continue;
            if (sphereOverlapsShape(c->worldShape(), center, radius)) out.push_back(c);
        }
        return out;
    };
    // The reference for raycast. It keeps the nearest hit in best, which is written only on a hit
    // and read only once found is set, so the caller's value never takes part in the comparison.
    auto expectedRay = [&](Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t mask, bool triggers,
                           RaycastHit* best) {
        bool found = false;
        // With a unit direction, t is the distance in metres, whatever length the caller passed.
        const Vec3 d = direction.normalized();
        for (Collider* c : order) {
            const int layer = c->gameObject().layer();
            if (!c->isRegistered() || !((mask >> layer) & 1u) || (c->isTrigger && !triggers)) continue;
            float t = 0;
            Vec3 n;
            // The strict comparison keeps the earlier registered collider when two hits are
            // equally far.
            if (rayIntersect(c->worldShape(), origin, d, maxDistance, &t, &n) && (!found || t < best->distance)) {
                *best = {c, origin + d * t, n, t};
                found = true;
            }
        }
        return found;
    };

    int overlapsWithResults = 0, raysThatHit = 0;
    for (int round = 0; round < 4; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        world.syncTransforms();
        for (int q = 0; q < 300; ++q) {
            const Vec3 center{uniform(-70, 70), uniform(-4, 4), uniform(-70, 70)};
            // Mostly small spheres, with a few of 20 to 60 metres that cover a large part of the
            // scene.
            const float radius = chance(0.05f) ? uniform(20, 60) : uniform(0, 8);
            const std::uint32_t mask = chance(0.3f) ? PhysicsWorld::kAllLayers : static_cast<std::uint32_t>(random());
            const bool triggers = chance(0.7f);
            const auto got = world.overlapSphere(center, radius, mask, triggers);
            // Compares the pointers in sequence, so a right set in the wrong order fails as well.
            ASSERT_EQ(got, expectedOverlap(center, radius, mask, triggers)) << "query " << q;
            overlapsWithResults += got.empty() ? 0 : 1;

            const Vec3 origin{uniform(-80, 80), uniform(-4, 4), uniform(-80, 80)};
            // Mostly shallow rays, since the scene is wide and flat and a steep ray would soon
            // leave it.
            const Vec3 direction{uniform(-1, 1), chance(0.2f) ? uniform(-1, 1) : uniform(-0.05f, 0.05f),
                                 uniform(-1, 1)};
            // A near-zero direction has no dependable heading once normalised. Only the ray half
            // of this query is skipped; the overlap above has been checked.
            if (direction.length() < 1e-3f) continue;
            const float reach = chance(0.2f) ? std::numeric_limits<float>::infinity() : uniform(0, 120);
            RaycastHit want{}, hit{};
            const bool expected = expectedRay(origin, direction, reach, mask, triggers, &want);
            ASSERT_EQ(world.raycast(origin, direction, reach, mask, &hit, triggers), expected) << "ray " << q;
            // After an agreed miss there is no hit to compare.
            if (!expected) continue;
            ++raysThatHit;
            EXPECT_EQ(hit.collider, want.collider) << "ray " << q;
            // The distance gets a small tolerance, while the collider above must match exactly.
            EXPECT_NEAR(hit.distance, want.distance, 1e-3f) << "ray " << q;
            // raycastAll must agree with raycast on the nearest hit, which it puts first.
            const auto all = world.raycastAll(origin, direction, reach, mask, triggers);
            ASSERT_FALSE(all.empty());
            EXPECT_EQ(all.front().collider, want.collider);
        }
        // Between rounds: move some, switch some off, bring some back (they
        // then come last in the order).
        for (int k = 0; k < 60; ++k) {
            // Picks may repeat within a round, so a collider can be switched off and brought back
            // before the next query.
            Collider* c = order[random() % order.size()];
            const float what = uniform(0, 1);
            if (what < 0.5f) {
                // Colliders that are switched off get moved too, so one may return somewhere other
                // than where it left.
                place(c->gameObject());
            } else if (c->isRegistered()) {
                c->setEnabled(false);
            } else {
                c->setEnabled(true);
                // Mirrors the world, where a collider that returns goes to the end. The find
                // cannot fail, because c was taken from order itself.
                order.erase(std::find(order.begin(), order.end(), c));
                order.push_back(c);
            }
        }
        // Moving a parent carries its children along without touching their own transforms, so the
        // next syncTransforms has to notice changes made higher up.
        for (int k = 0; k < 3; ++k) place(*parents[random() % parents.size()]);
    }
    // The scenes were not empty: most queries had something to find.
    EXPECT_GT(overlapsWithResults, 400);
    // Of at most 4 x 300 = 1200 rays, more than 400 must hit, or the agreement above would rest
    // mainly on misses.
    EXPECT_GT(raysThatHit, 400);
}

}  // namespace
}  // namespace pd::testing
