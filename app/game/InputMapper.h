#pragma once
// SDL events to the engine's input state. The mouse is one touch; real
// touches are touches of their own. A touch that lands on the interface
// belongs to the interface for its whole life (it presses a button on
// release, drags a slider or a list, focuses a field) and never reaches the
// world, so the camera does not turn under a button.

#include <functional>
#include <map>

#include "app/game/Painter2D.h"
#include "app/game/PointerState.h"
#include "engine/math/Vec.h"

union SDL_Event;

namespace pd {

class Button;
class Engine;
class Input;
class ScrollList;
class Slider;

class InputMapper {
public:
    explicit InputMapper(PointerState& pointer) : pointer_(pointer) {}

    // Where the virtual screen sits in the window, and the window's size in
    // event coordinates.
    void setViewport(const Viewport& viewport, int windowWidth, int windowHeight, int drawableWidth, int drawableHeight);
    // Takes one event. Game state changes only in beginFrame and in button
    // presses, both between frames.
    void handle(const SDL_Event& event);
    // Hands this frame's touches, keys and axes to the engine.
    void beginFrame(Engine& engine);
    void reset();

    // Presses a button for the player; the window adds the click sound.
    // Without it the button is simply pressed.
    std::function<bool(Button&)> press;

    // Window coordinates (origin top-left) to virtual-screen pixels.
    Vec2 toVirtual(float windowX, float windowY) const;

private:
    enum class Owner { World, Interface };
    struct Finger {
        Owner owner = Owner::World;
        Vec2 position, grabbedAt;
        bool beganSent = false, ended = false, moved = false;
        Ref<Button> button;
        Ref<Slider> slider;
        Ref<ScrollList> list;
        float listScrollAtGrab = 0;
    };
    Vec2 pixelsToVirtual(float pixelX, float pixelYFromTop) const;
    void pointerDown(int finger, Vec2 position);
    void pointerMove(int finger, Vec2 position);
    void pointerUp(int finger, Vec2 position);
    void dragSlider(Slider& slider, Vec2 position);
    void key(const SDL_Event& event, bool down);
    bool pressNamedButton(const char* path);
    // The first shown button the key serves (see ButtonKeys).
    void pressKeyedButton(const char* key);
    bool pressButton(Button& button);
    void typeInto(const std::string& utf8);
    void finishEditing();

    PointerState& pointer_;
    Viewport viewport_;
    float eventToPixelX_ = 1, eventToPixelY_ = 1;
    int drawableWidth_ = 1280, drawableHeight_ = 720;
    std::map<int, Finger> fingers_;
    Vec2 mouseDelta_;
    Vec2 mousePosition_;
    std::vector<std::pair<std::string, bool>> keys_;
    std::vector<const char*> buttonKeys_;
};

}  // namespace pd
