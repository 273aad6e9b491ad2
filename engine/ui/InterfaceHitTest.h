#pragma once
// Which interface element a touch lands on. Canvases are searched from the
// highest sort order down and, inside one, the element drawn last comes
// first, so a touch goes to what the player sees on top. Both front ends and
// the cameras use it: a touch that lands on the interface must not also turn
// the world camera.

#include <vector>

#include "engine/math/Vec.h"

namespace pd {

class Button;
class Canvas;
class GameObject;

struct InterfaceHit {
    GameObject* element = nullptr;  // the topmost touchable element, null when none
    Button* button = nullptr;       // the pressable button that takes the touch, if any
};

// Canvases in drawing order: lowest sort order first, equal orders in scene
// order (loaded scene, then the persistent one). Nested canvases draw with
// their parent canvas.
std::vector<Canvas*> canvasesInDrawOrder();

// Touches and the mouse come in the screen's pixels (`screen` is its size),
// the interface lives on the fixed virtual screen; a screen of no size
// leaves the point as it is.
Vec2 toVirtualScreen(Vec2 point, Vec2 screen);

// `point` is in virtual-screen pixels (1280 x 720, origin bottom-left).
// Canvas elements only: immediate-mode buttons take their touches from the
// input state, so the front end must let those through.
InterfaceHit hitTestInterface(Vec2 point);
// Canvas elements and the immediate-mode buttons of the last GUI pass: what
// a camera asks before it turns for a touch.
bool isPointOverInterface(Vec2 point);

}  // namespace pd
