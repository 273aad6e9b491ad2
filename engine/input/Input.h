#pragma once
// What the player is doing this frame. The SDL front end or a scenario fills
// it before the frame; the engine ages touch phases after the frame.

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec.h"

namespace pd {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 deltaPosition;  // since the previous frame
    TouchPhase phase = TouchPhase::Began;
};

class Input {
public:
    // --- Filled by the front end. ---
    void setTouch(int fingerId, TouchPhase phase, Vec2 position);
    void setKey(std::string_view sdlName, bool down);
    void setMouseButton(int button, bool down);
    void setMousePosition(Vec2 position);
    void setAxis(std::string_view name, float value);  // "Horizontal", "Vertical", "Mouse X", ...

    // --- Read by the game. ---
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return static_cast<int>(touches_.size()); }
    bool key(std::string_view sdlName) const;
    bool keyDown(std::string_view sdlName) const;  // pressed this frame
    bool keyUp(std::string_view sdlName) const;    // released this frame
    bool mouseButton(int button) const;
    bool mouseButtonDown(int button) const;
    bool mouseButtonUp(int button) const;
    Vec2 mousePosition() const { return mousePosition_; }
    float axis(std::string_view name) const;

    // Engine: ended touches leave, begun ones become stationary, edges clear.
    void endFrame();
    void clear();

private:
    struct KeyState { bool down = false, pressed = false, released = false; };
    std::vector<Touch> touches_;
    std::unordered_map<std::string, KeyState> keys_;
    std::unordered_map<std::string, float> axes_;
    KeyState mouse_[3];
    Vec2 mousePosition_;
};

}  // namespace pd
