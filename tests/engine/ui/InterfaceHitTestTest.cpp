#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceHitTest.h"
#include "engine/ui/InterfaceLayers.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace pd {
namespace {

// Two canvases: "Back" (sort 0) with a wide panel and a button, "Front"
// (sort 5) with a small pop-up box over the panel's centre.
class InterfaceHitTestFixture : public ::testing::Test {
protected:
    Engine engine;

    GameObject& canvas(const char* name, int sortOrder) {
        GameObject& o = engine.createObject(name);
        o.addComponent<Canvas>().sortOrder = sortOrder;
        o.addComponent<RectTransform>().stretch();
        return o;
    }
    GameObject& box(GameObject& parent, const char* name, Vec2 centre, Vec2 size) {
        GameObject& o = parent.createChild(name);
        o.addComponent<RectTransform>().place({0, 0}, centre, size);
        o.addComponent<Image>();
        return o;
    }
    Button& button(GameObject& parent, const char* name, Vec2 centre, Vec2 size) {
        GameObject& o = box(parent, name, centre, size);
        Button& b = o.addComponent<Button>();
        GameObject& label = o.createChild("Text");
        label.addComponent<RectTransform>().stretch();
        label.addComponent<Text>().text = name;
        return b;
    }
};

TEST_F(InterfaceHitTestFixture, TouchGoesToWhatIsDrawnOnTop) {
    // Front is created first: the sort order, not the scene order, decides.
    GameObject& front = canvas("Front", 5);
    GameObject& back = canvas("Back", 0);
    GameObject& panel = box(back, "Panel", {640, 360}, {1000, 600});
    Button& play = button(back, "Play", {200, 200}, {200, 80});
    GameObject& popup = box(front, "Popup", {640, 360}, {300, 200});
    Button& later = button(back, "Later", {900, 200}, {200, 80});
    GameObject& cover = box(back, "Cover", {900, 200}, {100, 40});  // drawn after "Later", over its middle
    engine.step(1.0 / 60);

    struct Case { Vec2 point; GameObject* element; Button* button; };
    const Case cases[] = {
        {{640, 360}, &popup, nullptr},                           // higher sort order wins
        {{200, 200}, &play.gameObject(), &play},                 // the label inside presses its button
        {{900, 200}, &cover, nullptr},                           // later sibling is on top
        {{820, 200}, &later.gameObject(), &later},               // beside the cover: the button
        {{400, 500}, &panel, nullptr},                           // a plain panel blocks the world
        {{20, 20}, nullptr, nullptr},                            // nothing: the world gets it
    };
    for (const Case& c : cases) {
        InterfaceHit hit = hitTestInterface(c.point);
        EXPECT_EQ(hit.element, c.element) << c.point.x << "," << c.point.y;
        EXPECT_EQ(hit.button, c.button) << c.point.x << "," << c.point.y;
        EXPECT_EQ(isPointOverInterface(c.point), c.element != nullptr);
    }
}

TEST_F(InterfaceHitTestFixture, HiddenOrUntouchableElementsLetTouchesThrough) {
    GameObject& back = canvas("Back", 0);
    Button& play = button(back, "Play", {200, 200}, {200, 80});
    GameObject& hidden = box(back, "Hidden", {200, 200}, {300, 300});
    GameObject& decoration = box(back, "Decoration", {200, 200}, {300, 300});
    decoration.getComponent<Image>()->raycastTarget = false;
    hidden.setActive(false);
    engine.step(1.0 / 60);
    EXPECT_EQ(hitTestInterface({200, 200}).button, &play);

    // A button that cannot be pressed still takes the touch, so the world
    // does not get it either.
    play.interactable = false;
    InterfaceHit hit = hitTestInterface({200, 200});
    EXPECT_EQ(hit.element, &play.gameObject());
    EXPECT_EQ(hit.button, nullptr);

    back.setActive(false);
    EXPECT_FALSE(isPointOverInterface({200, 200}));
}

TEST_F(InterfaceHitTestFixture, CanvasesDrawLowestSortOrderFirstAndKeepSceneOrderOnTies) {
    GameObject& a = canvas("A", 2);
    GameObject& b = canvas("B", -1);
    GameObject& c = canvas("C", 2);
    std::vector<Canvas*> order = canvasesInDrawOrder();
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(&order[0]->gameObject(), &b);
    EXPECT_EQ(&order[1]->gameObject(), &a);
    EXPECT_EQ(&order[2]->gameObject(), &c);
}

TEST_F(InterfaceHitTestFixture, ImmediateModeButtonsCountAsInterfaceButLeaveTheTouchToTheirPass) {
    struct TestPage : Component {
        void onGUI() override { Gui::button({100, 50, 200, 60}, "Close"); }  // top-left origin
    };
    engine.createObject("Page").addComponent<TestPage>();
    engine.step(1.0 / 60);
    engine.step(1.0 / 60);
    Vec2 inside{200, 720 - 80};  // bottom-left origin
    EXPECT_TRUE(isPointOverInterface(inside));
    EXPECT_EQ(hitTestInterface(inside).element, nullptr);  // the front end lets it reach the input
    EXPECT_FALSE(isPointOverInterface({200, 80}));
}

TEST_F(InterfaceHitTestFixture, AnOpenModalPanelCoversItsCanvasAndTheLowerOnesButNotTheWindowsAbove) {
    GameObject& screen = canvas("Screen", 0);
    GameObject& modal = box(screen, "Pause", {640, 360}, {1280, 720});
    modal.addComponent<ModalPanel>();
    Button& resume = button(modal, "Resume", {640, 360}, {200, 80});
    // Built after the panel: without the lift it would be drawn over the shade.
    Button& run = button(screen, "Run", {1100, 100}, {200, 80});
    GameObject& banner = canvas("Banner", 2);
    Button& more = button(banner, "More", {640, 690}, {300, 50});
    GameObject& popups = canvas("Popups", ModalPanel::kModalCoverCeiling);
    Button& later = button(popups, "Later", {200, 600}, {200, 80});
    engine.step(1.0 / 60);

    EXPECT_EQ(hitTestInterface({640, 360}).button, &resume);
    EXPECT_EQ(hitTestInterface({1100, 100}).element, &modal);  // the shade takes it
    EXPECT_EQ(hitTestInterface({640, 690}).element, &modal);
    EXPECT_EQ(hitTestInterface({200, 600}).button, &later);
    std::vector<InterfaceLayer> layers = interfaceLayersInDrawOrder();
    ASSERT_EQ(layers.size(), 4u);
    EXPECT_EQ(layers[2].root, &modal);  // above the screen and the banner, under the pop-ups
    EXPECT_EQ(layers[3].root, &popups);

    modal.setActive(false);
    EXPECT_EQ(hitTestInterface({1100, 100}).button, &run);
    EXPECT_EQ(hitTestInterface({640, 690}).button, &more);
}

}  // namespace
}  // namespace pd
