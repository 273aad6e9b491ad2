#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/SpriteRenderer.h"
#include "game/world/misc/Trail.h"

namespace pd {
namespace {

// 1/64 s frames add up exactly, so "4 s in" is exactly frame 256 after start.
constexpr double kFrame = 1.0 / 64;
constexpr int kFramesPerStep = 32;  // Speed 0.5 s

struct TrailTest : ::testing::Test {
    Engine engine;
    GameObject& root = engine.createObject("Trail");
    std::vector<SpriteRenderer*> sprites;

    Trail& build(int count) {
        // Sprites sit on nested children too: the trail takes them in hierarchy order.
        GameObject& group = root.createChild("Arrows");
        for (int i = 0; i < count; ++i) {
            GameObject& parent = i % 2 ? *group.child(group.childCount() - 1) : group;
            sprites.push_back(&parent.createChild("Arrow" + std::to_string(i)).addComponent<SpriteRenderer>());
        }
        return root.addComponent<Trail>();
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    bool dim(int i) const { return sprites[static_cast<std::size_t>(i)]->color == Color::clear(); }
    int dimCount() const {
        int n = 0;
        for (std::size_t i = 0; i < sprites.size(); ++i) n += dim(static_cast<int>(i));
        return n;
    }
};

TEST_F(TrailTest, TwentySpritesRunABandOfEightDimOnes) {
    Trail& trail = build(20);
    frames(1);  // start: sprite 0 dims at once
    ASSERT_EQ(trail.Pair.size(), 20u);
    for (std::size_t i = 0; i < 20; ++i) EXPECT_EQ(trail.Pair[i].get(), sprites[i]) << "hierarchy order";
    EXPECT_TRUE(dim(0));
    EXPECT_FALSE(dim(1));

    frames(8 * kFramesPerStep - 1);  // one frame short of 4 s
    EXPECT_TRUE(dim(7));
    EXPECT_FALSE(dim(8));
    EXPECT_TRUE(dim(0));
    frames(1);  // 4 s: sprite 8 dims and sprite 0 lights in the same frame
    EXPECT_TRUE(dim(8));
    EXPECT_FALSE(dim(0));
    EXPECT_EQ(dimCount(), 8) << "sprites 1 to 8";

    frames(8 * kFramesPerStep - 1);  // one frame short of 8 s
    EXPECT_FALSE(dim(0));
    EXPECT_TRUE(dim(15));
    EXPECT_FALSE(dim(16));
    frames(1);  // 8 s: the lighting wave reaches sprite 8 and a new dimming wave starts
    EXPECT_TRUE(dim(0));
    EXPECT_FALSE(dim(8));
    for (int i = 9; i <= 16; ++i) EXPECT_TRUE(dim(i)) << "the first band, now at 9 to 16: " << i;
    EXPECT_EQ(dimCount(), 9) << "that band and the head of the next one";

    frames(16 * kFramesPerStep);  // 16 s: the pattern repeats every 8 s
    EXPECT_TRUE(dim(0));
    EXPECT_FALSE(dim(1));
}

TEST_F(TrailTest, ShortTrailsDimOnceAndStayDim) {
    struct Case { int sprites; bool lightsAgain; };
    for (Case c : {Case{8, false}, Case{3, false}, Case{9, true}}) {
        SCOPED_TRACE(c.sprites);
        Engine local;
        GameObject& object = local.createObject("Trail");
        std::vector<SpriteRenderer*> row;
        for (int i = 0; i < c.sprites; ++i) row.push_back(&object.createChild("Arrow").addComponent<SpriteRenderer>());
        object.addComponent<Trail>();
        bool everLit = false;
        for (int frame = 0; frame < 30 * 64; ++frame) {
            local.step(kFrame);
            if (frame > 0 && row[0]->color == Color::white()) everLit = true;
        }
        EXPECT_EQ(everLit, c.lightsAgain);
        if (!c.lightsAgain) {
            for (SpriteRenderer* s : row) EXPECT_EQ(s->color, Color::clear());
        }
    }
}

TEST_F(TrailTest, SwitchingOffStopsTheWavesForGood) {
    build(20);
    frames(3 * kFramesPerStep + 1);  // sprites 0..3 dim
    root.setActive(false);
    frames(20 * 64);
    root.setActive(true);
    frames(20 * 64);
    EXPECT_EQ(dimCount(), 4);
    EXPECT_TRUE(dim(3));
    EXPECT_FALSE(dim(4));
}

TEST_F(TrailTest, UsesTheSceneColours) {
    Trail& trail = build(12);
    trail.Alpha = Color{1, 1, 1, 0.2f};
    trail.MainColor = Color{0, 1, 0, 1};
    frames(1 + 8 * kFramesPerStep);
    EXPECT_EQ(sprites[8]->color, (Color{1, 1, 1, 0.2f}));
    EXPECT_EQ(sprites[0]->color, (Color{0, 1, 0, 1}));
}

}  // namespace
}  // namespace pd
