/*
 * Holds keys on a player box for a counted number of frames and measures how far it moved, for
 * walking, running, meeting a wall and following a turned view. The stages continue from one
 * another's position, so their order matters.
 */
#include <gtest/gtest.h>

#include "game/gameplay/PlayerMovement.h"
#include "tests/engine/core/CoreTestSupport.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace pd {
namespace {

using testing::addBody;
using testing::makeBox;
using testing::stepFrames;

TEST(PlayerMovement, WalksRunsAndIsStoppedByWalls) {
    Engine engine;
    GameObject& player = makeBox(engine, "Player", Vec3(), Vec3(0.6f, 1.8f, 0.6f));
    addBody(player, false);
    auto& walker = player.addComponent<PlayerMovement>();
    makeBox(engine, "Wall", Vec3(0, 0, 20), Vec3(20, 3, 1));
    engine.input().setKey("w", true);
    stepFrames(engine, 60);
    EXPECT_NEAR(player.transform().position().z, 3.0f, 0.15f);
    engine.input().setKey("Left Shift", true);
    stepFrames(engine, 60);
    // Running adds 6.5 units in the frames in which walking adds 3: 3.0 + 6.5 = 9.5.
    EXPECT_NEAR(player.transform().position().z, 9.5f, 0.15f);
    // Without the wall, another 120 frames of running would end near 22.5. Its near face is at
    // 19.5 and the player's half depth is 0.3, so z must stop at 19.2.
    stepFrames(engine, 120);
    EXPECT_NEAR(player.transform().position().z, 20.0f - 0.5f - 0.3f, 0.05f) << "the wall stops the walk";

    // Sideways, relative to the view: a view turned to +x makes w walk along +x.
    engine.input().setKey("Left Shift", false);
    GameObject& view = engine.createObject("View");
    // The 30 degree tilt must not shorten the walk: only the 90 degree turn counts, and w is still
    // held.
    view.transform().setRotation(Quat::euler(30, 90, 0));
    walker.view = &view;
    Vec3 before = player.transform().position();
    stepFrames(engine, 60);
    EXPECT_NEAR(player.transform().position().x - before.x, 3.0f, 0.15f);
    EXPECT_TRUE(walker.moving());
}

}  // namespace
}  // namespace pd
