/*
 * Targets are placed around a camera at the origin that looks along +z, and the indicator's draw
 * list is compared with where edge arrows belong on a 1280 by 720 screen. Targets are registered
 * with a style, filtered by whether they are alive, active and out of view, then projected onto a
 * rectangle inset from the screen edge. Screen positions start at the bottom left, and arrow
 * angles run counter-clockwise from the right. The later tests cover which camera does the
 * projecting.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/services/indicator/OffScreenIndicator.h"

namespace pd {
namespace {

// Members are initialised in declaration order, so engine has to stay first: the references below
// it are to objects it creates.
struct OffScreenIndicatorTest : ::testing::Test {
    Engine engine;
    GameObject& cameraObject = engine.createObject("Camera");
    Camera& camera = cameraObject.addComponent<Camera>();
    OffScreenIndicator& indicator = engine.createObject("Indicator").addComponent<OffScreenIndicator>();

    GameObject& at(const char* name, Vec3 position) {
        GameObject& o = engine.createObject(name);
        o.transform().setPosition(position);
        return o;
    }
};

TEST_F(OffScreenIndicatorTest, AddKeepsOneEntryPerObjectAndRemoveForgetsIt) {
    GameObject& a = at("A", {0, 0, 10});
    GameObject& b = at("B", {0, 0, 10});
    indicator.addIndicator(a, 0);
    indicator.addIndicator(b, 3);
    indicator.addIndicator(a, 5);  // again: one entry, new style
    auto entries = indicator.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].target.get(), &a);
    // Adding a again replaced its style, 0 becoming 5, and kept its place ahead of b.
    EXPECT_EQ(entries[0].style, 5);
    EXPECT_EQ(entries[1].style, 3);

    indicator.removeIndicator(a);
    EXPECT_FALSE(indicator.hasIndicator(a));
    EXPECT_TRUE(indicator.hasIndicator(b));
    indicator.removeIndicator(a);  // not registered: nothing happens
    EXPECT_EQ(indicator.indicatorCount(), 1u);
}

TEST_F(OffScreenIndicatorTest, DestroyedTargetsDropOut) {
    GameObject& a = at("A", {100, 0, 10});
    indicator.addIndicator(a, 1);
    engine.destroy(a);
    // The count drops as soon as destroy is called, before a frame has run to free the object.
    EXPECT_EQ(indicator.indicatorCount(), 0u);
    EXPECT_TRUE(indicator.drawList().empty());
    engine.step(1.0 / 60);  // freed: the stale handle must not be touched
    EXPECT_TRUE(indicator.entries().empty());
}

TEST_F(OffScreenIndicatorTest, DrawsArrowsOnlyForActiveObjectsOffScreen) {
    GameObject& ahead = at("Ahead", {0, 0, 10});
    GameObject& right = at("Right", {100, 0, 10});
    GameObject& hidden = at("Hidden", {-100, 0, 10});
    indicator.addIndicator(ahead, 0);
    indicator.addIndicator(right, 2);
    indicator.addIndicator(hidden, 4);
    // It lies off screen to the left and would earn an arrow if it were active, so its absence
    // below is due to the active check.
    hidden.setActive(false);

    auto draws = indicator.drawList();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].target.get(), &right);
    EXPECT_EQ(draws[0].style, 2);
    // The target is level with the camera and to its right, so the arrow sits at mid-height, 360,
    // on the right edge less the margin, and points at 0 degrees.
    EXPECT_FLOAT_EQ(draws[0].mark.position.x, 1280.0f - indicator.edgeMargin);
    EXPECT_NEAR(draws[0].mark.position.y, 360.0f, 1e-3f);
    EXPECT_NEAR(draws[0].mark.angleDegrees, 0.0f, 1e-3f);
}

TEST_F(OffScreenIndicatorTest, ProjectionPinsOffScreenPointsToTheInsetEdge) {
    struct Case { Vec3 world; bool onScreen; Vec2 position; float angle; const char* what; };
    const float m = 40.0f;
    // With a margin of 40 the inset edge is 600 across and 320 up or down from the centre (640,
    // 360). The down-left case runs at 45 degrees, so it meets the bottom after 320, before the
    // side at 600, giving (320, 40). A point behind the camera keeps its true side, right staying
    // right, and one straight behind has no sideways direction and goes to the bottom.
    const Case cases[] = {
        {{0, 0, 10}, true, {640, 360}, 0, "straight ahead, in the middle"},
        {{0, 100, 10}, false, {640, 720 - m}, 90, "far above: top edge"},
        {{-100, -100, 10}, false, {640 - (360 - m), m}, -135, "down-left, clipped by the bottom"},
        {{5, 0, -10}, false, {1280 - m, 360}, 0, "behind and to the right: right edge"},
        {{0, 0, -10}, false, {640, m}, -90, "straight behind: bottom edge"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScreenMark mark = projectToScreenEdge(camera, c.world, m);
        EXPECT_EQ(mark.onScreen, c.onScreen);
        EXPECT_NEAR(mark.position.x, c.position.x, 0.5f);
        EXPECT_NEAR(mark.position.y, c.position.y, 0.5f);
        // The angle is compared for edge marks alone; the 0 in the on-screen case is a filler.
        if (!c.onScreen) {
            EXPECT_NEAR(mark.angleDegrees, c.angle, 0.5f);
        }
    }
}

TEST_F(OffScreenIndicatorTest, UsesTheDrawingCameraWhenNoneIsSet) {
    indicator.addIndicator(at("Right", {100, 0, 10}), 0);
    EXPECT_EQ(indicator.drawList().size(), 1u);
    cameraObject.setActive(false);
    EXPECT_TRUE(indicator.drawList().empty()) << "no camera draws: nothing to project with";
    cameraObject.setActive(true);
    // A yaw of 90 turns the view from +z to +x. The target at (100, 0, 10) is then about 6 degrees
    // off the view axis, well inside the picture.
    cameraObject.transform().setEulerAngles({0, 90, 0});  // now facing the object
    EXPECT_TRUE(indicator.drawList().empty());
}

TEST_F(OffScreenIndicatorTest, ASwitchedOffSetCameraGivesWayToTheDrawingOne) {
    // The walking camera is set; the car's camera draws while driving.
    indicator.camera = &camera;
    GameObject& carView = engine.createObject("CarCamera");
    carView.addComponent<Camera>();
    carView.transform().setEulerAngles({0, 90, 0});
    // This point is 90 degrees to the right of the set camera but dead ahead of the car's, so the
    // draw list tells which of the two was used.
    indicator.addIndicator(at("AheadOfTheCar", {100, 0, 0}), 0);
    EXPECT_EQ(indicator.drawList().size(), 1u) << "the set camera looks away from it";
    cameraObject.setActive(false);
    EXPECT_TRUE(indicator.drawList().empty()) << "straight ahead of the car's view: no edge arrow";
}

}  // namespace
}  // namespace pd
