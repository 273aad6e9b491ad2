// Finding things without walking the scenes: components by the engine's
// type identity, rosters of enabled components in hierarchy order, and
// objects by tag. Each must answer what a walk of the scenes would.

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Camera.h"
#include "engine/services/hudnav/HudNavigationElement.h"
#include "engine/services/hudnav/HudNavigationSystem.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace pd::testing {
namespace {

TEST(ComponentLookup, ByTypeFindsTheClassAndItsBasesOnly) {
    // Declared first so it is destroyed last, because locals are destroyed in reverse order and
    // each Recorder holds a reference to it.
    Journal journal;  // outlives the engine, which writes to it as it shuts down
    Engine engine;
    GameObject& o = engine.createObject("Crate");
    auto& recorder = o.addComponent<Recorder>(journal, "r");
    auto& box = o.addComponent<BoxCollider>();
    // Asked twice: the second answer comes from what the first one learnt.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(o.getComponent<BoxCollider>(), &box);
        EXPECT_EQ(o.getComponent<Collider>(), &box) << "a base class finds the derived component";
        EXPECT_EQ(o.getComponent<Component>(), &recorder) << "the first component of any kind";
        EXPECT_EQ(o.getComponent<SphereCollider>(), nullptr) << "a sibling class is not a match";
        // Casting the component itself follows the same rule as the lookup: a Recorder does not
        // derive from Collider, so the answer is null.
        EXPECT_EQ(recorder.as<Collider>(), nullptr);
    }
    // The loop above has already had this lookup answered with the box, so what was learnt there
    // must not bring back a destroyed component. No frame is stepped in between.
    engine.destroy(box);
    EXPECT_EQ(o.getComponent<Collider>(), nullptr) << "a destroyed component counts as absent";
}

TEST(ComponentLookup, RostersListEnabledMembersInHierarchyOrder) {
    Engine engine;
    auto& system = engine.createObject("Hud").addComponent<HudNavigationSystem>();
    GameObject& town = engine.createObject("Town");
    GameObject& house = town.createChild("House");
    GameObject& shop = town.createChild("Shop");
    GameObject& door = house.createChild("Door");
    // Joined in an order unlike the hierarchy's.
    auto& shopMarker = shop.addComponent<HudNavigationElement>();
    // The expected order is depth first, a parent before its children and siblings as created:
    // Town, House, Door, Shop. The markers join as shop, door, town, so a roster kept in joining
    // order would fail.
    auto& doorMarker = door.addComponent<HudNavigationElement>();
    auto& townMarker = town.addComponent<HudNavigationElement>();
    using Markers = std::vector<HudNavigationElement*>;
    EXPECT_EQ(system.visibleElements(), (Markers{&townMarker, &doorMarker, &shopMarker}));

    house.setParent(nullptr);  // a root after the town, so the door comes after the shop
    EXPECT_EQ(system.visibleElements(), (Markers{&townMarker, &shopMarker, &doorMarker}));
    // Shop now hangs below Door, giving the roots Hud, Town and House, with Door and then Shop
    // under House.
    shop.setParent(&door);
    EXPECT_EQ(system.visibleElements(), (Markers{&townMarker, &doorMarker, &shopMarker}));
    // House was detached from Town earlier, so switching it off hides the door and the shop below
    // it but leaves the town's marker listed.
    house.setActive(false);
    EXPECT_EQ(system.visibleElements(), (Markers{&townMarker})) << "below an inactive object";
    house.setActive(true);
    townMarker.setEnabled(false);
    EXPECT_EQ(system.visibleElements(), (Markers{&doorMarker, &shopMarker}));
    // Shop is a child of Door by now, so both markers go with this one call. The town's marker is
    // still disabled, which leaves nothing to list either before or after the next frame.
    engine.destroy(door);
    EXPECT_EQ(system.visibleElements(), Markers{}) << "destroyed with their object";
    stepFrames(engine, 1);
    EXPECT_EQ(system.visibleElements(), Markers{});
    EXPECT_EQ(HudNavigationSystem::enabledSystems(), std::vector<HudNavigationSystem*>{&system});
}

TEST(ComponentLookup, MainCameraIsTheDeepestThenTheFirstInTheHierarchy) {
    Engine engine;
    GameObject& rig = engine.createObject("Rig");
    GameObject& late = engine.createObject("Late");
    auto& second = late.addComponent<Camera>();
    // This camera is added second, but its root was created first. With equal depths, the check
    // below therefore tells hierarchy order apart from the order of adding.
    auto& first = rig.createChild("Eye").addComponent<Camera>();
    EXPECT_EQ(Camera::main(), &first) << "equal depth: the first in hierarchy order";
    second.depth = 2;
    EXPECT_EQ(Camera::main(), &second);
    late.setActive(false);
    EXPECT_EQ(Camera::main(), &first);
    // With both cameras under inactive objects there is no main camera, so callers of
    // Camera::main() must expect null.
    rig.setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST(ComponentLookup, TagsFindTheFirstSwitchedOnObject) {
    Engine engine;
    TagIndex& tags = engine.tags();
    GameObject& a = engine.createObject("A");
    GameObject& b = engine.createObject("B");
    GameObject& inner = a.createChild("Inner");
    // The later root is tagged first, so an index that answered in tagging order would return b
    // instead of inner.
    b.setTag("Player");
    inner.setTag("Player");
    EXPECT_EQ(tags.firstActive("Player"), &inner) << "A comes before B";
    a.setActive(false);
    EXPECT_EQ(tags.firstActive("Player"), &b) << "an inactive parent hides its children";
    // Puts inner back in first place, so the next answer of b can only come from the change of
    // tag.
    a.setActive(true);
    inner.setTag("Untagged");
    EXPECT_EQ(tags.firstActive("Player"), &b);
    EXPECT_EQ(tags.firstActive("Untagged"), nullptr) << "the default tag is not indexed";
    engine.destroy(b);
    EXPECT_EQ(tags.firstActive("Player"), nullptr) << "destroyed counts as absent at once";
    stepFrames(engine, 1);
    EXPECT_EQ(tags.firstActive("Player"), nullptr);
}

}  // namespace
}  // namespace pd::testing
