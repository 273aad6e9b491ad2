#pragma once
// Immediate-mode buttons for test pages: a component calls Gui::button from
// its onGUI pass every frame it wants the button; the call records the
// button for the renderer and says whether a press landed on it in this
// pass. Rectangles are in screen pixels from the top-left corner, as such
// pages are laid out; touches and the mouse report from the bottom-left.

#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace pd {

class Gui {
public:
    struct DrawnButton {
        Rect rect;  // screen pixels, origin top-left
        std::string label;
    };

    // True when a touch ends, or the left mouse button is released, inside
    // `rect` this frame, or when a scenario pressed a button of this label.
    static bool button(Rect rect, const std::string& label);

    // The buttons of the latest GUI pass (the current one while it runs);
    // empty when the last frame drew none.
    static const std::vector<DrawnButton>& drawnButtons();
    // Presses the drawn button of that label in the next GUI pass, as a
    // player's tap would; false when the latest pass drew no such button.
    static bool pressByLabel(const std::string& label);
};

}  // namespace pd
