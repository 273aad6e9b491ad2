// Mouse, touch and keyboard routing: what lands on the interface stays
// there, the rest reaches the game as touches with one phase a frame.

#include <gtest/gtest.h>

#include <SDL.h>

#include <map>
#include <string>

#include "app/game/InputMapper.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"

namespace pd {
namespace {

class InputMapperFixture : public ::testing::Test {
protected:
    Engine engine;
    PointerState pointer;
    InputMapper mapper{pointer};
    Button* play = nullptr;
    InputField* name = nullptr;
    int presses = 0;

    void SetUp() override {
        GameObject& canvas = engine.createObject("Canvas");
        canvas.addComponent<Canvas>();
        canvas.addComponent<RectTransform>().stretch();
        GameObject& button = canvas.createChild("Play");
        button.addComponent<RectTransform>().place({0, 0}, {200, 200}, {200, 80});
        button.addComponent<Image>();
        play = &button.addComponent<Button>();
        play->onClick.addListener([this] { ++presses; });
        GameObject& field = canvas.createChild("Name");
        field.addComponent<RectTransform>().place({0, 0}, {1000, 600}, {300, 60});
        field.addComponent<Image>();
        name = &field.addComponent<InputField>();
        name->characterLimit = 5;
        // A window twice the virtual size, with bars above and below.
        mapper.setViewport({0, 90, 2560, 1440}, 2560, 1620, 2560, 1620);
        engine.step(1.0 / 60);
    }

    // Virtual-screen point to the window's event coordinates.
    static int wx(float x) { return static_cast<int>(x * 2); }
    static int wy(float y) { return static_cast<int>(1620 - 90 - y * 2); }

    void mouse(Uint32 type, float x, float y) {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = wx(x);
            e.motion.y = wy(y);
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = wx(x);
            e.button.y = wy(y);
        }
        mapper.handle(e);
    }
    void key(SDL_Keycode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.sym = code;
        mapper.handle(e);
    }
    void text(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
        mapper.handle(e);
    }
    // One frame: the mapper hands over its input, then the engine steps.
    void frame() {
        mapper.beginFrame(engine);
        seen = engine.input().touches();
        mouseDown = engine.input().mouseButton(0);
        engine.step(1.0 / 60);
    }
    std::vector<Touch> seen;
    bool mouseDown = false;
};

TEST_F(InputMapperFixture, WindowPointsMapThroughTheLetterbox) {
    Vec2 p = mapper.toVirtual(float(wx(200)), float(wy(300)));
    EXPECT_NEAR(p.x, 200, 0.5f);
    EXPECT_NEAR(p.y, 300, 0.5f);
}

TEST_F(InputMapperFixture, ClickOnAButtonPressesItOnReleaseAndNeverReachesTheWorld) {
    mouse(SDL_MOUSEBUTTONDOWN, 200, 200);
    EXPECT_EQ(pointer.pressedButton.get(), play);  // the pressed look
    frame();
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(mouseDown);
    EXPECT_EQ(presses, 0);
    mouse(SDL_MOUSEMOTION, 220, 210);
    mouse(SDL_MOUSEBUTTONUP, 220, 210);
    frame();
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(pointer.pressedButton.get(), nullptr);
}

// Fingers come normalised to the window. They map through the picture
// last drawn, whose pixels are the drawable's: a window resized since (a
// phone's browser going fullscreen on the very tap) must not move them.
TEST_F(InputMapperFixture, FingersMapThroughThePictureDrawnAndStickToTheirFinger) {
    auto finger = [this](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = float(wx(x)) / 2560.0f;
        e.tfinger.y = float(wy(y)) / 1620.0f;
        mapper.handle(e);
    };
    finger(SDL_FINGERDOWN, 7, 200, 200);
    // The window's size in events changed between down and up; the picture did not.
    mapper.setViewport({0, 90, 2560, 1440}, 1280, 540, 2560, 1620);
    finger(SDL_FINGERUP, 7, 210, 205);
    frame();
    EXPECT_EQ(presses, 1);

    // A finger on the button and another on the world at once: the world
    // sees only its own, the button is pressed once the first finger lifts.
    finger(SDL_FINGERDOWN, 1, 200, 200);
    finger(SDL_FINGERDOWN, 2, 700, 400);
    frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].position.x, 700, 1.0f);
    EXPECT_NEAR(seen[0].position.y, 400, 1.0f);
    finger(SDL_FINGERUP, 2, 700, 400);
    finger(SDL_FINGERUP, 1, 200, 200);
    frame();
    EXPECT_EQ(presses, 2);
}

TEST_F(InputMapperFixture, AHeldControlGetsItsTouchAsTheGameSeesIt) {
    GameObject& pedal = engine.scenes().persistentScene().findRoot("Canvas")->createChild("Pedal");
    pedal.addComponent<RectTransform>().place({0, 0}, {1100, 100}, {160, 160});
    pedal.addComponent<Image>();
    HoldButton& hold = pedal.addComponent<HoldButton>();
    engine.step(1.0 / 60);
    mouse(SDL_MOUSEBUTTONDOWN, 1100, 100);
    frame();
    ASSERT_EQ(seen.size(), 1u) << "the pedal reads the touch, so the game must see it";
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_TRUE(hold.isHeld());
    frame();
    EXPECT_TRUE(hold.isHeld()) << "held while the button stays down";
    mouse(SDL_MOUSEBUTTONUP, 1100, 100);
    frame();
    frame();
    EXPECT_FALSE(hold.isHeld());
    EXPECT_EQ(presses, 0);
}

TEST_F(InputMapperFixture, ReleasingAwayFromTheButtonCancelsThePress) {
    mouse(SDL_MOUSEBUTTONDOWN, 200, 200);
    mouse(SDL_MOUSEMOTION, 600, 500);
    EXPECT_EQ(pointer.pressedButton.get(), nullptr);
    mouse(SDL_MOUSEBUTTONUP, 600, 500);
    frame();
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(seen.empty());  // the touch began on the interface: the world never sees it
}

TEST_F(InputMapperFixture, WorldTouchGetsOnePhaseAFrameEvenForAQuickClick) {
    mouse(SDL_MOUSEBUTTONDOWN, 640, 400);
    mouse(SDL_MOUSEBUTTONUP, 640, 400);  // down and up before the frame
    frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_TRUE(mouseDown);
    frame();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(mouseDown);
    frame();
    EXPECT_TRUE(seen.empty());
}

TEST_F(InputMapperFixture, DragInTheWorldReportsTheWholeFramesMovement) {
    mouse(SDL_MOUSEBUTTONDOWN, 640, 400);
    frame();
    mouse(SDL_MOUSEMOTION, 650, 400);
    mouse(SDL_MOUSEMOTION, 670, 390);
    mapper.beginFrame(engine);
    const Input& input = engine.input();
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touches()[0].phase, TouchPhase::Moved);
    EXPECT_NEAR(input.touches()[0].deltaPosition.x, 30, 0.6f);
    EXPECT_NEAR(input.touches()[0].deltaPosition.y, -10, 0.6f);
    EXPECT_NEAR(input.axis("Mouse X"), 3.0f, 0.1f);
}

TEST_F(InputMapperFixture, KeysWalkThePlayerUnlessAFieldIsBeingTyped) {
    key(SDLK_w, true);
    key(SDLK_LSHIFT, true);
    frame();
    // Scenes read letters in either case ("w" to walk, "Q" for the free camera).
    EXPECT_TRUE(engine.input().key("w"));
    EXPECT_TRUE(engine.input().key("W"));
    EXPECT_TRUE(engine.input().key("Left Shift"));
    key(SDLK_w, false);
    frame();
    EXPECT_FALSE(engine.input().key("w"));

    // Focus the field: letters type, the game does not see them, the
    // character limit holds in code points.
    mouse(SDL_MOUSEBUTTONDOWN, 1000, 600);
    mouse(SDL_MOUSEBUTTONUP, 1000, 600);
    EXPECT_EQ(pointer.focusedField.get(), name);
    key(SDLK_a, true);
    text("Çağ");
    text("rı!");
    frame();
    EXPECT_FALSE(engine.input().key("a"));
    EXPECT_EQ(name->text, "Çağrı");
    key(SDLK_BACKSPACE, true);
    EXPECT_EQ(name->text, "Çağr");
    key(SDLK_RETURN, true);
    EXPECT_EQ(pointer.focusedField.get(), nullptr);
    EXPECT_FALSE(name->focused);
}

TEST_F(InputMapperFixture, KeysPressTheFirstShownButtonTheyServe) {
    GameObject& canvas = *play->gameObject().parent();
    std::map<std::string, int> pressed;
    auto button = [&](const char* name, bool shown) -> GameObject& {
        GameObject& b = canvas.createChild(name);
        b.addComponent<RectTransform>().place({0, 0}, {600, 100}, {100, 50});
        b.addComponent<Image>();
        b.addComponent<Button>().onClick.addListener([&pressed, name] { ++pressed[name]; });
        b.setActive(shown);
        return b;
    };
    button("CarExitButton", false);
    GameObject& door = button("DoorButton", true);
    button("ActionButton", true);
    engine.step(1.0 / 60);

    const struct { SDL_Keycode code; const char* pressed; const char* what; } cases[] = {
        {SDLK_e, "DoorButton", "E opens the door before the action, the car's exit being hidden"},
        {SDLK_f, "DoorButton", "F opens it too"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        pressed.clear();
        key(c.code, true);
        frame();
        key(c.code, false);
        EXPECT_EQ(pressed.size(), 1u) << "one press only";
        EXPECT_EQ(pressed[c.pressed], 1);
    }
    door.setActive(false);
    pressed.clear();
    key(SDLK_e, true);
    frame();
    EXPECT_EQ(pressed["ActionButton"], 1) << "with the door's button gone E takes the action";
    key(SDLK_e, false);
    pressed.clear();
    key(SDLK_f, true);
    frame();
    EXPECT_TRUE(pressed.empty()) << "nothing shown for F";
}

}  // namespace
}  // namespace pd
