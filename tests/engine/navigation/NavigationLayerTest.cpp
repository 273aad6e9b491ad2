// Navigation layers: each cell is blocked exactly when its centre lies
// within the agent's reach of a solid (however the solid is turned), and a
// layer made once is made again only for solids it has not seen.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/NavigationGrid.h"
#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace pd::testing {
namespace {

// Shared by every query in the file, because a layer belongs to one radius: a second value would
// change the expected rasterization counts.
constexpr float kAgent = 0.4f;

TEST(NavigationLayer, CellsAreBlockedExactlyWithinReachOfEachShape) {
    const struct {
        const char* what;
        bool sphere;
        float yaw;
    } shapes[] = {{"a box", false, 0}, {"a box turned 30 degrees", false, 30}, {"a sphere", true, 0}};
    for (const auto& s : shapes) {
        Engine engine;
        GameObject& solid = s.sphere ? makeSphere(engine, "solid", {0.1f, 0.5f, -0.2f}, 1.7f)
                                     : makeBox(engine, "solid", {0.1f, 0.5f, -0.2f}, {5.3f, 1, 2.1f});
        solid.transform().setEulerAngles({0, s.yaw, 0});
        runPhysicsSteps(engine, 1);
        NavigationGrid& grid = engine.physics().navigation();
        std::vector<Vec3> corners;
        // Only the side effect matters here. The two ends enclose every point sampled below, so
        // the isWalkable calls need no further layer and the count stays at 1.
        grid.findPath({-8, 0, -8}, {8, 0, 8}, kAgent, corners);  // the area, once
        // The agent's radius plus half a cell's diagonal, so the agent fits at any point of a free
        // cell, not just its centre. With cells of 0.5 that is 0.4 + 0.354 = 0.754.
        const float reach = kAgent + grid.cellSize * 0.5f * std::sqrt(2.0f);
        // Undoes the solid's turn, so the gap to a turned box can be worked out along the box's
        // own axes.
        const Quat toLocal = solid.transform().rotation().inverse();
        int blocked = 0;
        // Samples are meant to be centres of 0.5 m cells and must follow if the cell size changes.
        // Quarters are exact in a float, so the loop really reaches 5.75.
        for (float x = -5.75f; x <= 5.75f; x += 0.5f)
            for (float z = -5.75f; z <= 5.75f; z += 0.5f) {
                const Vec3 p{x, 0, z};
                float gap;
                if (s.sphere) {
                    gap = Vec2(x - 0.1f, z + 0.2f).length() - 1.7f;
                } else {
                    const Vec3 local = toLocal * (p - Vec3{0.1f, 0, -0.2f});
                    // How far the point lies beyond each half extent, zero when within it. For
                    // local (2.95, 1.45) the excesses are 0.3 and 0.4, so the gap is 0.5 and the
                    // cell is blocked.
                    gap = Vec2(std::max(std::fabs(local.x) - 2.65f, 0.0f), std::max(std::fabs(local.z) - 1.05f, 0.0f)).length();
                }
                if (std::fabs(gap - reach) < 1e-3f) continue;  // on the line: either answer is right
                const bool shouldBlock = gap < reach;
                blocked += shouldBlock;
                EXPECT_EQ(grid.isWalkable(p, kAgent), !shouldBlock) << s.what << " at " << x << ", " << z;
            }
        // Keeps the test from passing on a scene where no sample came near the solid.
        EXPECT_GT(blocked, 20) << s.what;
        EXPECT_EQ(grid.rasterizations(), 1u) << "one layer for the one area and radius";
    }
}

TEST(NavigationLayer, TheSameSolidsAgainReuseTheirLayer) {
    Engine engine;
    makeBox(engine, "wall", {0, 1, 0}, {10, 2, 1});
    runPhysicsSteps(engine, 1);
    NavigationGrid& grid = engine.physics().navigation();
    std::vector<Vec3> corners;
    ASSERT_TRUE(grid.findPath({0, 0, -5}, {0, 0, 5}, kAgent, corners));
    // Copied because later searches refill corners.
    const std::vector<Vec3> around = corners;
    EXPECT_EQ(grid.rasterizations(), 1u);

    // Within the area already asked about, so only the solids differ.
    GameObject& door = makeBox(engine, "door", {0, 1, 3}, {2, 2, 1});
    runPhysicsSteps(engine, 1);
    // Taken while the door stands, to show below that reusing the old layer does not bring back a
    // version that matches plans made with the door.
    const std::uint64_t closed = grid.version();
    ASSERT_TRUE(grid.findPath({0, 0, -5}, {0, 0, 5}, kAgent, corners));
    EXPECT_EQ(grid.rasterizations(), 2u) << "new solids, a new layer";

    engine.destroy(door);
    runPhysicsSteps(engine, 1);
    ASSERT_TRUE(grid.findPath({0, 0, -5}, {0, 0, 5}, kAgent, corners));
    EXPECT_EQ(grid.rasterizations(), 2u) << "the first solids again: their layer is kept";
    EXPECT_EQ(corners, around);
    EXPECT_NE(grid.version(), closed) << "a path planned with the door is still stale";

    // The solids are unchanged, so only the dropped layers can explain a third rasterization.
    grid.invalidate();
    ASSERT_TRUE(grid.findPath({0, 0, -5}, {0, 0, 5}, kAgent, corners));
    EXPECT_EQ(grid.rasterizations(), 3u) << "invalidate forgets every kept layer";
}

}  // namespace
}  // namespace pd::testing
