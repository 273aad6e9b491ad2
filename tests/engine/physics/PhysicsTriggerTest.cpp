// Trigger enter and exit: who hears them, when, in which order, and how
// switching a collider off ends a contact.

#include <gtest/gtest.h>

#include <functional>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace pd::testing {
namespace {

const Vec3 kFarAway{50.0f, 0.0f, 0.0f};

// A trigger zone at the origin and a walker with a kinematic body, far away.
struct ZoneScene {
    Engine engine;
    Journal journal;
    GameObject* zone;
    GameObject* walker;

    ZoneScene() {
        zone = &makeBox(engine, "zone", {}, {2, 2, 2}, true);
        zone->addComponent<ContactLog>(journal, "zone");
        walker = &makeBox(engine, "walker", kFarAway, {1, 1, 1});
        addBody(*walker, true);
        walker->addComponent<ContactLog>(journal, "walker");
        runPhysicsSteps(engine, 1);
    }
    void walkIn() { walker->transform().setPosition({0.5f, 0.0f, 0.0f}); }
    void walkOut() { walker->transform().setPosition(kFarAway); }
};

TEST(PhysicsTriggers, EnterAndExitReachBothSidesOnce) {
    ZoneScene s;
    EXPECT_TRUE(s.journal.empty());
    s.walkIn();
    EXPECT_TRUE(s.journal.empty()) << "a moved object is seen by the next step, not before";
    runPhysicsSteps(s.engine, 5);
    EXPECT_EQ(s.journal, (Journal{"zone enter walker", "walker enter zone"}));
    EXPECT_EQ(s.engine.physics().contactCount(), 1u);

    s.journal.clear();
    s.walkOut();
    runPhysicsSteps(s.engine, 5);
    EXPECT_EQ(s.journal, (Journal{"zone exit walker", "walker exit zone"}));
    EXPECT_EQ(s.engine.physics().contactCount(), 0u);
}

// Whether a contact happens depends on trigger flags and on a body being
// on either side, the body also counting from an ancestor.
TEST(PhysicsTriggers, ContactNeedsATriggerAndABodyOnEitherSide) {
    enum Body { None, OnFirst, OnSecond, OnSecondsParent };
    struct Case {
        const char* name;
        bool firstTrigger, secondTrigger;
        Body body;
        bool contact;
    } cases[] = {
        {"trigger and solid, no body", true, false, None, false},
        {"two triggers, no body", true, true, None, false},
        {"two solids, body", false, false, OnFirst, false},
        {"trigger with body, static solid", true, false, OnFirst, true},
        {"static trigger, solid with body", true, false, OnSecond, true},
        {"two triggers, body on one", true, true, OnSecond, true},
        {"body on the parent of the other", true, false, OnSecondsParent, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine engine;
        Journal journal;
        GameObject& first = makeBox(engine, "first", {}, {2, 2, 2}, c.firstTrigger);
        first.addComponent<ContactLog>(journal, "first");
        GameObject& holder = engine.createObject("holder");
        GameObject& second = holder.createChild("second");
        second.transform().localPosition = {0.5f, 0, 0};
        second.addComponent<BoxCollider>().isTrigger = c.secondTrigger;
        second.addComponent<ContactLog>(journal, "second");
        if (c.body == OnFirst) addBody(first, true);
        if (c.body == OnSecond) addBody(second, true);
        if (c.body == OnSecondsParent) addBody(holder, true);
        runPhysicsSteps(engine, 2);
        EXPECT_EQ(engine.physics().contactCount(), c.contact ? 1u : 0u);
        EXPECT_EQ(journal.size(), c.contact ? 2u : 0u);
    }
}

// Every way of taking a collider out of the world ends its contact without
// an exit call; bringing it back gives a fresh enter.
TEST(PhysicsTriggers, SwitchingOffEndsContactsWithoutExit) {
    struct Case {
        const char* name;
        std::function<void(ZoneScene&)> takeAway;
        std::function<void(ZoneScene&)> bringBack;  // empty: gone for good
    } cases[] = {
        {"zone collider disabled", [](ZoneScene& s) { s.zone->getComponent<BoxCollider>()->setEnabled(false); },
         [](ZoneScene& s) { s.zone->getComponent<BoxCollider>()->setEnabled(true); }},
        {"walker collider disabled", [](ZoneScene& s) { s.walker->getComponent<BoxCollider>()->setEnabled(false); },
         [](ZoneScene& s) { s.walker->getComponent<BoxCollider>()->setEnabled(true); }},
        {"zone deactivated", [](ZoneScene& s) { s.zone->setActive(false); },
         [](ZoneScene& s) { s.zone->setActive(true); }},
        {"walker deactivated", [](ZoneScene& s) { s.walker->setActive(false); },
         [](ZoneScene& s) { s.walker->setActive(true); }},
        {"zone destroyed", [](ZoneScene& s) { s.engine.destroy(*s.zone); }, nullptr},
        {"walker collider destroyed", [](ZoneScene& s) { s.engine.destroy(*s.walker->getComponent<BoxCollider>()); },
         nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneScene s;
        s.walkIn();
        runPhysicsSteps(s.engine, 2);
        ASSERT_EQ(s.journal.size(), 2u);
        s.journal.clear();

        c.takeAway(s);
        EXPECT_EQ(s.engine.physics().contactCount(), 0u);
        runPhysicsSteps(s.engine, 3);
        EXPECT_TRUE(s.journal.empty()) << s.journal.front();
        if (!c.bringBack) continue;
        c.bringBack(s);
        runPhysicsSteps(s.engine, 3);
        EXPECT_EQ(s.journal, (Journal{"zone enter walker", "walker enter zone"}));
    }
}

// A waypoint handler that switches the zone off while hearing the enter:
// the contact is over, so the walker hears nothing of it, then or later.
TEST(PhysicsTriggers, ColliderSwitchedOffDuringDeliveryGetsNoMoreCalls) {
    struct SwitchOff : Component {
        void onTriggerEnter(Collider&) override { gameObject().getComponent<BoxCollider>()->setEnabled(false); }
    };
    ZoneScene s;
    s.zone->addComponent<SwitchOff>();
    s.zone->addComponent<ContactLog>(s.journal, "zone late");
    s.walkIn();
    runPhysicsSteps(s.engine, 3);
    EXPECT_EQ(s.journal, (Journal{"zone enter walker"}));
}

// The documented order: exits before enters; pairs by the order their
// trigger and then the other collider were enabled; the trigger's object
// first, then the other's; components in the order they were added. The car
// whose body makes the bumper's contacts count hears none of them itself.
TEST(PhysicsTriggers, DeliveryFollowsTheDocumentedOrder) {
    Engine engine;
    Journal journal;
    GameObject& west = makeBox(engine, "west", {-5, 0, 0}, {2, 2, 2}, true);
    west.addComponent<ContactLog>(journal, "west");
    GameObject& east = makeBox(engine, "east", {5, 0, 0}, {2, 2, 2}, true);
    east.addComponent<ContactLog>(journal, "east");
    GameObject& middle = makeBox(engine, "middle", {2, 0, 0}, {2, 2, 2}, true);
    middle.addComponent<ContactLog>(journal, "middle");

    GameObject& car = engine.createObject("car");
    addBody(car, true);
    car.addComponent<ContactLog>(journal, "car");
    GameObject& bumper = car.createChild("bumper");
    bumper.addComponent<BoxCollider>().size = {2, 1, 1};
    bumper.addComponent<ContactLog>(journal, "bumper one");
    bumper.addComponent<ContactLog>(journal, "bumper two");
    car.transform().setPosition({30, 0, 0});
    runPhysicsSteps(engine, 1);

    // Straddling east and middle at once: middle was enabled later, so east
    // comes first although the car meets both in one step.
    car.transform().setPosition({3.5f, 0, 0});
    runPhysicsSteps(engine, 1);
    EXPECT_EQ(journal, (Journal{"east enter bumper", "bumper one enter east", "bumper two enter east",
                                "middle enter bumper", "bumper one enter middle", "bumper two enter middle"}));

    // From there straight to west: exits go out before the enter.
    journal.clear();
    car.transform().setPosition({-5, 0, 0});
    runPhysicsSteps(engine, 1);
    EXPECT_EQ(journal, (Journal{"east exit bumper", "bumper one exit east", "bumper two exit east",
                                "middle exit bumper", "bumper one exit middle", "bumper two exit middle",
                                "west enter bumper", "bumper one enter west", "bumper two enter west"}));
}

TEST(PhysicsTriggers, ABodyGainedOrLostByReparentingCountsFromTheNextStep) {
    Engine engine;
    Journal journal;
    makeBox(engine, "zone", {}, {2, 2, 2}, true).addComponent<ContactLog>(journal, "zone");
    GameObject& car = engine.createObject("car");
    car.transform().setPosition({20, 0, 0});
    addBody(car, true);
    GameObject& crate = makeBox(engine, "crate", {0.5f, 0, 0}, {1, 1, 1});
    runPhysicsSteps(engine, 2);
    EXPECT_TRUE(journal.empty());

    crate.setParent(&car);  // now part of the car's body, still in the zone
    runPhysicsSteps(engine, 2);
    EXPECT_EQ(journal, (Journal{"zone enter crate"}));
    crate.setParent(nullptr);
    runPhysicsSteps(engine, 2);
    EXPECT_EQ(journal, (Journal{"zone enter crate", "zone exit crate"}));
}

TEST(PhysicsTriggers, RotatedZoneCountsOnlyItsOwnVolume) {
    // A long thin zone turned 45 degrees about the vertical: its bounds hold
    // both spots, the zone itself only the one along its length.
    struct Case {
        Vec3 spot;
        bool inside;
    } cases[] = {{{1.06f, 0, -1.06f}, true}, {{1.06f, 0, 1.06f}, false}};
    for (const Case& c : cases) {
        Engine engine;
        Journal journal;
        GameObject& zone = makeBox(engine, "zone", {}, {4, 1, 1}, true);
        zone.transform().setEulerAngles({0, 45, 0});
        zone.addComponent<ContactLog>(journal, "zone");
        GameObject& ball = makeSphere(engine, "ball", c.spot, 0.1f);
        addBody(ball, true);
        runPhysicsSteps(engine, 2);
        EXPECT_EQ(journal.size(), c.inside ? 1u : 0u) << c.spot.x << ", " << c.spot.z;
    }
}

}  // namespace
}  // namespace pd::testing
