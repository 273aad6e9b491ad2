/*
 * Keeps the state of touches, keys, mouse buttons and axes between frames and answers queries
 * about it. The setters turn each down or up report into a held flag plus pressed and released
 * edges, which stay set until endFrame clears them. So endFrame must run after the game has read
 * the frame and before the next reports arrive. A key or axis that was never reported reads as up
 * or 0.
 */
#include "engine/input/Input.h"

#include <algorithm>

namespace pd {

// A finger not yet in the list enters with a zero delta, having no earlier position to measure
// from.
void Input::setTouch(int fingerId, TouchPhase phase, Vec2 position) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.fingerId == fingerId; });
    if (it == touches_.end()) {
        touches_.push_back({fingerId, position, {}, phase});
        return;
    }
    it->deltaPosition = position - it->position;
    it->position = position;
    it->phase = phase;
}

void Input::setKey(std::string_view sdlName, bool down) {
    KeyState& k = keys_[std::string(sdlName)];
    // Edges need a change of state, so a repeated down report does not press again. A tap that
    // starts and ends within one frame leaves both edges set.
    if (down && !k.down) k.pressed = true;
    if (!down && k.down) k.released = true;
    k.down = down;
}

void Input::setMouseButton(int button, bool down) {
    if (button < 0 || button > 2) return;
    KeyState& k = mouse_[button];
    if (down && !k.down) k.pressed = true;
    if (!down && k.down) k.released = true;
    k.down = down;
}

void Input::setMousePosition(Vec2 position) { mousePosition_ = position; }
void Input::setAxis(std::string_view name, float value) { axes_[std::string(name)] = value; }

bool Input::key(std::string_view sdlName) const {
    auto it = keys_.find(std::string(sdlName));
    return it != keys_.end() && it->second.down;
}
bool Input::keyDown(std::string_view sdlName) const {
    auto it = keys_.find(std::string(sdlName));
    return it != keys_.end() && it->second.pressed;
}
bool Input::keyUp(std::string_view sdlName) const {
    auto it = keys_.find(std::string(sdlName));
    return it != keys_.end() && it->second.released;
}
bool Input::mouseButton(int b) const { return b >= 0 && b < 3 && mouse_[b].down; }
bool Input::mouseButtonDown(int b) const { return b >= 0 && b < 3 && mouse_[b].pressed; }
bool Input::mouseButtonUp(int b) const { return b >= 0 && b < 3 && mouse_[b].released; }

float Input::axis(std::string_view name) const {
    auto it = axes_.find(std::string(name));
    return it == axes_.end() ? 0.0f : it->second;
}

void Input::endFrame() {
    // Ended touches go only now, so the game sees their last phase for one frame.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                  [](const Touch& t) {
                                      return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
                                  }),
                   touches_.end());
    for (Touch& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    for (auto& [name, k] : keys_) k.pressed = k.released = false;
    for (KeyState& k : mouse_) k.pressed = k.released = false;
}

// The mouse position survives, and held keys vanish without a released edge.
void Input::clear() {
    touches_.clear();
    keys_.clear();
    axes_.clear();
    for (KeyState& k : mouse_) k = {};
}

}  // namespace pd
