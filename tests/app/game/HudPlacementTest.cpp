// The HUD's arrows and labels stay clear of the panels drawn over them.

#include <gtest/gtest.h>

#include <vector>

#include "app/game/HudPlacement.h"

namespace pd {
namespace {

// The level's minimap on the left and the task panel along the top.
const std::vector<Rect> kPanels{{20, 320, 200, 200}, {20, 540, 620, 80}};

// Treats the thing at `at` as a square reaching `radius` each way. The comparisons are strict, so
// one that just touches a panel's edge counts as clear.
bool clear(Vec2 at, float radius) {
    for (const Rect& p : kPanels)
        if (at.x + radius > p.x && at.x - radius < p.x + p.width && at.y + radius > p.y && at.y - radius < p.y + p.height)
            return false;
    return true;
}

// The gap between the two panels is 20 high and the arrow is 48 across, so it cannot rest there:
// from {48, 400} it is clear at y 296 or lower, or at 644 or higher.
TEST(HudPlacement, EdgeArrowsSlideAlongTheirEdgeOutFromUnderThePanels) {
    struct Case { Vec2 at; const char* what; };
    const Case cases[] = {
        {{48, 400}, "left edge, behind the minimap: above or below it"},
        {{48, 340}, "near the minimap's foot: the short way, down"},
        {{300, 672}, "top edge, under the task panel: beside it"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Vec2 moved = edgeArrowClearOf(c.at, 24, kPanels, 48);
        EXPECT_TRUE(clear(moved, 24));
        // Sliding clear must not push the arrow past the inset of 48 from the left and top edges.
        EXPECT_GE(moved.x, 48.0f);
        EXPECT_LE(moved.y, 720.0f - 48.0f);
    }
    EXPECT_FLOAT_EQ(edgeArrowClearOf({48, 340}, 24, kPanels, 48).x, 48.0f) << "a side arrow stays on its side";
    // From y 340 the way down to 296 is 44, while going up past both panels to 644 is 304.
    EXPECT_LT(edgeArrowClearOf({48, 340}, 24, kPanels, 48).y, 320.0f) << "the nearer way out";
    Vec2 free{1232, 360};
    EXPECT_EQ(edgeArrowClearOf(free, 24, kPanels, 48), free) << "an arrow in the open stays";
}

// One move is not enough here. The marker spans y 520 to 572, and lowering its tip to 488 clears
// the task panel but lands it on the minimap, so the tip has to go on down to 268.
TEST(HudPlacement, AMarkerUnderTheTaskPanelComesDownBelowIt) {
    Vec2 tip = markerClearOf({200, 520}, 36, 52, kPanels);
    EXPECT_FLOAT_EQ(tip.x, 200.0f) << "it keeps its place across";
    EXPECT_LE(tip.y + 52.0f, 540.0f) << "below the task panel";
    EXPECT_LE(tip.y + 52.0f, 320.0f) << "and below the minimap it then met";
    Vec2 open{900, 400};
    EXPECT_EQ(markerClearOf(open, 36, 52, kPanels), open);
}

TEST(HudPlacement, APinStuckUnderTheMinimapMovesOutBesideIt) {
    Vec2 tip = markerBeside({100, 380}, 36, 52, kPanels);
    // The tip is the marker's bottom centre, so its middle lies 26 above it and half its width is
    // 18.
    EXPECT_TRUE(clear(tip + Vec2{0, 26}, 18)) << "out from under the minimap";
    EXPECT_GE(tip.x, 220.0f) << "to its right: the left of it is off the screen";
    EXPECT_FLOAT_EQ(tip.y, 380.0f) << "at the same height";
    Vec2 open{900, 400};
    EXPECT_EQ(markerBeside(open, 36, 52, kPanels), open);
}

TEST(HudPlacement, ALabelUnderTheMinimapMovesBesideIt) {
    Rect label = labelClearOf({100, 400, 160, 28}, kPanels);
    EXPECT_GE(label.x, 220.0f);
    EXPECT_FLOAT_EQ(label.y, 400.0f);
    Rect open = labelClearOf({700, 300, 160, 28}, kPanels);
    EXPECT_FLOAT_EQ(open.x, 700.0f);
}

TEST(HudPlacement, ALabelOnThePlayersCarMovesOffIt) {
    const Rect car{540, 180, 200, 230};
    auto overlaps = [](const Rect& a, const Rect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    };
    struct Case { Rect label; std::vector<Rect> panels; const char* what; };
    // The car spans x 540 to 740 and y 180 to 410. With kPanels the label fits above it, between
    // 410 and 540; the later cases block that space, then both sides too.
    const Case cases[] = {
        {{610, 300, 60, 28}, kPanels, "on the car's middle: above it"},
        {{610, 300, 60, 28}, {{500, 400, 300, 120}}, "a panel over the car: beside it, the nearer side"},
        {{610, 300, 60, 28}, {{0, 400, 1280, 120}, {300, 250, 240, 150}, {740, 250, 300, 150}}, "no room above or beside: below"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Rect moved = labelClearOfArea(c.label, car, c.panels);
        EXPECT_FALSE(overlaps(moved, car));
        for (const Rect& p : c.panels) EXPECT_FALSE(overlaps(moved, p));
    }
    // The label's middle is at 630 and the car's at 640, so leaving by the left takes 120 and by
    // the right 140.
    EXPECT_LT(labelClearOfArea({600, 300, 60, 28}, car, {{{500, 400, 300, 120}}}).x, car.x) << "left of centre: left";
    const Rect open{900, 300, 60, 28};
    EXPECT_FLOAT_EQ(labelClearOfArea(open, car, kPanels).x, open.x) << "a label off the car stays";
}

}  // namespace
}  // namespace pd
