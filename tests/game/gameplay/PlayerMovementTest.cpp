#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/PlayerMovement.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace pd {
namespace {

using testing::stepFrames;

GameObject& body(Engine& engine, const char* name, Vec3 size, bool kinematic) {
    GameObject& o = engine.createObject(name);
    o.addComponent<Rigidbody>().isKinematic = kinematic;
    o.addComponent<BoxCollider>().size = size;
    return o;
}

void wall(Engine& engine, float z) {
    GameObject& w = engine.createObject("Wall");
    w.transform().setPosition(Vec3(0, 0, z));
    w.addComponent<BoxCollider>().size = Vec3(20, 3, 1);
}

TEST(PlayerMovement, WalksRunsAndIsStoppedByWalls) {
    Engine engine;
    GameObject& player = body(engine, "Player", Vec3(0.6f, 1.8f, 0.6f), false);
    auto& walker = player.addComponent<PlayerMovement>();
    wall(engine, 20);
    engine.input().setKey("w", true);
    stepFrames(engine, 60);
    EXPECT_NEAR(player.transform().position().z, 3.0f, 0.15f);
    engine.input().setKey("Left Shift", true);
    stepFrames(engine, 60);
    EXPECT_NEAR(player.transform().position().z, 9.5f, 0.15f);
    stepFrames(engine, 120);
    EXPECT_NEAR(player.transform().position().z, 20.0f - 0.5f - 0.3f, 0.05f) << "the wall stops the walk";

    // Sideways, relative to the view: a view turned to +x makes w walk along +x.
    engine.input().setKey("Left Shift", false);
    GameObject& view = engine.createObject("View");
    view.transform().setRotation(Quat::euler(30, 90, 0));
    walker.view = &view;
    Vec3 before = player.transform().position();
    stepFrames(engine, 60);
    EXPECT_NEAR(player.transform().position().x - before.x, 3.0f, 0.15f);
    EXPECT_TRUE(walker.moving());
}

}  // namespace
}  // namespace pd
