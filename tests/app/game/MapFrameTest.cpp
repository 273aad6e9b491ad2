// The minimap turns with the view: what is on the screen's right is on the
// map's right, even when the officer walks towards the camera.

#include <gtest/gtest.h>

#include "app/game/MapFrame.h"

namespace pd {
namespace {

TEST(MapFrame, TheViewsHeadingIsUpAndItsRightIsTheMapsRight) {
    struct Case { Vec3 view; Vec3 ahead; Vec3 toRight; const char* what; };
    const Case cases[] = {
        {{0, 0, 1}, {0, 0, 5}, {5, 0, 0}, "looking north"},
        {{1, -0.4f, 0}, {5, 0, 0}, {0, 0, -5}, "looking east and down"},
        {{-1, 0, -1}, {-4, 0, -4}, {-4, 0, 4}, "looking south-west"},
    };
    const Vec2 centre{100, 100};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The officer faces the camera: the map must not care.
        const MapFrame frame(centre, {0, 0, 0}, c.view, -c.view, 2.0f);
        Vec2 up = frame.toMap(c.ahead.x, c.ahead.z) - centre;
        EXPECT_NEAR(up.x, 0.0f, 1e-3f);
        EXPECT_GT(up.y, 1.0f);
        Vec2 right = frame.toMap(c.toRight.x, c.toRight.z) - centre;
        EXPECT_GT(right.x, 1.0f);
        EXPECT_NEAR(right.y, 0.0f, 1e-3f);
    }
}

TEST(MapFrame, ThePlayersArrowPointsWhereHeFacesOnTheMap) {
    const Vec2 centre{0, 0};
    const Vec3 view{0, 0, 1};
    struct Case { Vec3 facing; Vec2 tip; const char* what; };
    const Case cases[] = {
        {{0, 0, 1}, {0, 10}, "away from the camera: up"},
        {{0, 0, -1}, {0, -10}, "towards the camera: down"},
        {{1, 0, 0}, {10, 0}, "to the view's right: right"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const MapFrame frame(centre, {3, 0, 7}, view, c.facing, 1.0f);
        Vec2 tip = frame.arrowPoint(0, 10);
        EXPECT_NEAR(tip.x, c.tip.x, 1e-3f);
        EXPECT_NEAR(tip.y, c.tip.y, 1e-3f);
    }
    // The player's own position is the middle.
    EXPECT_NEAR(MapFrame(centre, {3, 0, 7}, view, view, 1.0f).toMap(3, 7).x, 0.0f, 1e-4f);
}

}  // namespace
}  // namespace pd
