/*
 * Checks that clearOfControls lifts a mark's rectangle clear of the on-screen thumb controls it
 * overlaps and leaves other marks alone. The fixture builds a canvas of boxes and steps the engine
 * once, then each case passes in only a rectangle and compares the result. Only y may change.
 */
#include "engine/ui/ControlClearance.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace pd {
namespace {

// The gameplay screen's thumb controls: a stick at the bottom left
// (60..300 on both axes), Run (1030..1230 x 95..185) with Action above it
// (1030..1230 x 215..305), and a minimap higher up on the left.
class ControlClearanceFixture : public ::testing::Test {
protected:
    Engine engine;
    GameObject* stick = nullptr;

    void SetUp() override {
        GameObject& canvas = engine.createObject("Canvas");
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>().stretch();
        stick = &box(canvas, "Stick", {180, 180}, {240, 240});
        box(canvas, "Run", {1130, 140}, {200, 90});
        box(canvas, "Action", {1130, 260}, {200, 90});
        box(canvas, "Minimap", {160, 420}, {200, 200});
        // One frame runs before any test body, so the boxes have been through an engine update
        // before clearance is asked for.
        engine.step(1.0 / 60);
    }
    GameObject& box(GameObject& canvas, const char* name, Vec2 centre, Vec2 size) {
        GameObject& o = canvas.createChild(name);
        o.addComponent<RectTransform>().place({0, 0}, centre, size);
        o.addComponent<Image>();
        return o;
    }
};

TEST_F(ControlClearanceFixture, MarksRiseAboveTheThumbControlsOnly) {
    struct Case {
        const char* what;
        Rect mark;
        float wantedY;
    };
    // Wanted heights are the control's top edge plus 6: the stick's 300 gives 306. Behind Run, 185
    // + 6 = 191 would put the 88-high mark at 191..279, across Action's 215..305, so it has to go
    // on to 305 + 6 = 311.
    const Case cases[] = {
        {"open ground stays", {600, 100, 160, 88}, 100},
        {"behind the stick: just above it", {100, 120, 160, 88}, 306},
        {"its label's corner under the stick", {290, 20, 160, 88}, 306},
        {"behind Run: above Action too", {1050, 100, 160, 88}, 311},
        {"under the minimap, not a thumb control", {100, 360, 160, 88}, 360},
    };
    for (const Case& c : cases) {
        Rect cleared = clearOfControls(c.mark);
        EXPECT_FLOAT_EQ(cleared.y, c.wantedY) << c.what;
        EXPECT_FLOAT_EQ(cleared.x, c.mark.x) << c.what;
        EXPECT_FLOAT_EQ(cleared.height, c.mark.height) << c.what;
    }
    // Hidden (driving), the stick hides nothing.
    stick->setActive(false);
    EXPECT_FLOAT_EQ(clearOfControls({100, 120, 160, 88}).y, 120);
}

}  // namespace
}  // namespace pd
