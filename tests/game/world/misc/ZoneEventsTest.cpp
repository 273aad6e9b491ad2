/*
 * Calls the enter and exit handlers of two trigger zones directly, with colliders whose object
 * names vary, and counts how often the bound events run. The handlers act inside the call, so no
 * frame has to be stepped. A fixture owns its own engine, and with it the store entry "Mode" that
 * the season tests set before a call, so one case can't influence the next.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/ProgressStore.h"
#include "game/world/misc/ColliderCheck.h"
#include "game/world/misc/TriggerEvent.h"

namespace pd {
namespace {

// A zone with counting events, and visitors by name.
template <class Zone>
struct ZoneFixture {
    // Has to stay the first member: members are initialised in declaration order, and zone is
    // created through the engine.
    Engine engine;
    Zone& zone = engine.createObject("Zone").addComponent<Zone>();
    int entered = 0, left = 0;

    ZoneFixture() {
        // The callbacks hold this, so a copied or moved fixture would leave them counting into the
        // old object.
        zone.ZoneEnterEvent.add([this] { ++entered; });
        zone.ZoneExitEvent.add([this] { ++left; });
    }
    Collider& visitor(const char* name) { return engine.createObject(name).addComponent<BoxCollider>(); }
};

const char* const kVehicles[] = {"police car", "Police Car01", "GCPDCarChassis", "camion"};

TEST(ColliderCheckTest, EnterFiresForThePlayerAndEveryVehicleInAnySeason) {
    for (const char* mode : {"Summer", "Winter", ""}) {
        SCOPED_TRACE(mode);
        ZoneFixture<ColliderCheck> f;
        f.engine.store().setString("Mode", mode);
        f.zone.onTriggerEnter(f.visitor("Policemann"));
        for (const char* car : kVehicles) f.zone.onTriggerEnter(f.visitor(car));
        // One player and four vehicles make 5, the same for both seasons and for an empty mode.
        EXPECT_EQ(f.entered, 5);
    }
}

TEST(ColliderCheckTest, ExitFiresOnlyInWinterAndOnlyForThePlayerAndThePoliceCars) {
    struct Case { const char* name; bool firesInWinter; };
    const Case cases[] = {{"Policemann", true}, {"police car", true}, {"Police Car01", true},
                          {"GCPDCarChassis", false}, {"camion", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneFixture<ColliderCheck> f;
        Collider& visitor = f.visitor(c.name);
        // All three exits share one fixture and left is never reset, so the winter exit alone can
        // bring it to 1.
        f.engine.store().setString("Mode", "Summer");
        f.zone.onTriggerExit(visitor);
        EXPECT_EQ(f.left, 0) << "summer never fires the exit";
        f.engine.store().deleteKey("Mode");
        f.zone.onTriggerExit(visitor);
        EXPECT_EQ(f.left, 0) << "no season chosen";
        f.engine.store().setString("Mode", "Winter");  // read at the moment of leaving
        f.zone.onTriggerExit(visitor);
        EXPECT_EQ(f.left, c.firesInWinter ? 1 : 0);
    }
}

TEST(ZoneEventsTest, OtherNamesPassThroughEveryZone) {
    ZoneFixture<ColliderCheck> check;
    ZoneFixture<TriggerEvent> trigger;
    check.engine.store().setString("Mode", "Winter");
    // Near misses: a changed capital or a trailing space is enough to make a name foreign.
    for (const char* name : {"gangster2", "policemann", "Policemann ", "Police car", "WayPoint"}) {
        check.zone.onTriggerEnter(check.visitor(name));
        check.zone.onTriggerExit(check.visitor(name));
        trigger.zone.onTriggerEnter(trigger.visitor(name));
        trigger.zone.onTriggerExit(trigger.visitor(name));
    }
    // The counters only go up, so a sum of 0 proves that all four are 0.
    EXPECT_EQ(check.entered + check.left + trigger.entered + trigger.left, 0);
}

TEST(TriggerEventTest, RunsBothEventsForThePlayerOnlyAndSkipsAbsentOnes) {
    ZoneFixture<TriggerEvent> f;
    Collider& player = f.visitor("Policemann");
    f.zone.onTriggerEnter(player);
    f.zone.onTriggerExit(player);
    f.zone.onTriggerEnter(f.visitor("police car"));
    EXPECT_EQ(f.entered, 1);
    EXPECT_EQ(f.left, 1);

    f.zone.ZoneEnterEvent.clear();
    f.zone.onTriggerEnter(player);  // nothing bound: nothing happens
    EXPECT_EQ(f.entered, 1);
}

}  // namespace
}  // namespace pd
