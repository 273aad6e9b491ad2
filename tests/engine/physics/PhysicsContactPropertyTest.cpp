// Random scenes with moving bodies: after every step, the contacts the
// handlers were told about (enters minus exits) must be exactly the pairs a
// check of every pair finds, with no enter twice and no exit unannounced.

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <utility>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace pd::testing {
namespace {

using Pair = std::pair<const GameObject*, const GameObject*>;

// Sits on each object and writes to one shared set. Both sides of a contact are told, so a contact
// between A and B appears as (A, B) and (B, A), and a call that reaches only one side shows up as
// a missing pair.
class PairTracker : public Component {
public:
    explicit PairTracker(std::set<Pair>& inside) : inside_(inside) {}
    void onTriggerEnter(Collider& other) override {
        EXPECT_TRUE(inside_.insert({&gameObject(), &other.gameObject()}).second) << "entered twice";
    }
    void onTriggerExit(Collider& other) override {
        EXPECT_EQ(inside_.erase({&gameObject(), &other.gameObject()}), 1u) << "exit without enter";
    }

private:
    std::set<Pair>& inside_;
};

TEST(PhysicsContactProperty, ToldContactsEqualACheckOfEveryPair) {
    // The fixed seed repeats the same random sequence on each run, so a failing step can be
    // reproduced.
    std::mt19937 random(99u);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto chance = [&](float p) { return uniform(0, 1) < p; };

    Engine engine;
    std::set<Pair> inside;
    std::vector<Collider*> colliders;
    std::vector<GameObject*> movers;
    const float side = 40.0f;
    for (int i = 0; i < 160; ++i) {
        GameObject& o = engine.createObject(std::to_string(i));
        o.transform().setPosition({uniform(0, side), uniform(-1, 1), uniform(0, side)});
        o.transform().setEulerAngles({0, uniform(0, 360), 0});
        Collider* c;
        if (chance(0.4f)) {
            auto& s = o.addComponent<SphereCollider>();
            s.radius = uniform(0.3f, 2.0f);
            c = &s;
        } else {
            auto& b = o.addComponent<BoxCollider>();
            // Boxes are 2 high with centres between -1 and 1, so height never separates two of
            // them and the ground plan decides. The rare 60 metre box is wider than the 40 metre
            // field and touches much of it.
            b.size = chance(0.02f) ? Vec3{60, 2, 60} : Vec3{uniform(0.3f, 5), 2, uniform(0.3f, 5)};
            c = &b;
        }
        c->isTrigger = chance(0.35f);
        o.addComponent<PairTracker>(inside);
        if (chance(0.2f)) {
            addBody(o, true);
            movers.push_back(&o);
        }
        colliders.push_back(c);
    }

    // The reference answer, built afresh from the current shapes: both colliders registered, at
    // least one a trigger, at least one with a rigidbody, and the shapes overlapping. Both orders
    // go in, to match what the trackers record.
    auto everyPair = [&] {
        std::set<Pair> expected;
        for (std::size_t a = 0; a < colliders.size(); ++a)
            for (std::size_t b = a + 1; b < colliders.size(); ++b) {
                Collider& x = *colliders[a];
                Collider& y = *colliders[b];
                if (!x.isRegistered() || !y.isRegistered() || !(x.isTrigger || y.isTrigger)) continue;
                if (!x.attachedRigidbody() && !y.attachedRigidbody()) continue;
                if (!shapesOverlap(x.worldShape(), y.worldShape())) continue;
                expected.insert({&x.gameObject(), &y.gameObject()});
                expected.insert({&y.gameObject(), &x.gameObject()});
            }
        return expected;
    };

    int stepsWithContacts = 0;
    for (int step = 0; step < 120; ++step) {
        for (GameObject* m : movers)
            m->transform().setPosition(m->transform().position() + Vec3{uniform(-0.8f, 0.8f), 0, uniform(-0.8f, 0.8f)});
        // Runs at steps 5, 15, 25 and so on, before the physics step, so the step has to cope with
        // the change.
        if (step % 10 == 5) {
            // Switching off ends contacts silently: forget them here too.
            Collider* c = colliders[random() % colliders.size()];
            if (c->isRegistered()) {
                c->setEnabled(false);
                // Removes the pairs with this object on either side. No exit call will come for
                // them, and left in place they would differ from everyPair().
                std::erase_if(inside, [&](const Pair& p) { return p.first == &c->gameObject() || p.second == &c->gameObject(); });
            } else {
                // Nothing is added by hand here: the coming step must announce the new contacts
                // through enter calls.
                c->setEnabled(true);
            }
        }
        engine.physics().step(0.02f);
        ASSERT_EQ(inside, everyPair()) << "step " << step;
        // Each contact is in the set twice, once per order.
        ASSERT_EQ(engine.physics().contactCount() * 2, inside.size());
        stepsWithContacts += inside.empty() ? 0 : 1;
    }
    // Guards against passing on empty sets: more than 100 of the 120 steps must have had a
    // contact.
    EXPECT_GT(stepsWithContacts, 100);
}

}  // namespace
}  // namespace pd::testing
