/*
 * Checks which markers the HUD navigation system lists and how it measures distance to them. The
 * list follows changes to a component's enabled flag and its object's active flag without any
 * engine step in between.
 */
#include <gtest/gtest.h>

#include "engine/services/hudnav/HudNavigationElement.h"
#include "engine/services/hudnav/HudNavigationSystem.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace pd {
namespace {

TEST(HudNavigation, MarkersShowWhileEnabledOnActiveObjects) {
    Engine engine;
    auto& system = engine.createObject("Hud").addComponent<HudNavigationSystem>();
    GameObject& car = engine.createObject("Car");
    car.transform().setPosition(Vec3(0, 0, 30));
    auto& carMarker = car.addComponent<HudNavigationElement>();
    GameObject& door = engine.createObject("Door");
    auto& doorMarker = door.addComponent<HudNavigationElement>();
    doorMarker.setEnabled(false);

    EXPECT_EQ(system.visibleElements(), (std::vector<HudNavigationElement*>{&carMarker}));
    doorMarker.setEnabled(true);
    car.setActive(false);
    EXPECT_EQ(system.visibleElements(), (std::vector<HudNavigationElement*>{&doorMarker}));

    // With no player node set, the distance is reported as -1.
    EXPECT_FLOAT_EQ(system.distanceTo(carMarker), -1.0f) << "no player node yet";
    GameObject& player = engine.createObject("Player");
    player.transform().setPosition(Vec3(0, 0, 10));
    system.playerNode = &player;
    system.reinitialize();
    // The player at z = 10 and the car at z = 30 are 20 apart; the car is still inactive, yet its
    // distance is measured.
    EXPECT_FLOAT_EQ(system.distanceTo(carMarker), 20.0f);
    // Counts the single reinitialize call; adding the component did not count as one.
    EXPECT_EQ(system.initializations(), 1);
}

}  // namespace
}  // namespace pd
