#pragma once
// A text box the player types into: its text, a placeholder while empty, an
// optional length limit, and events as the text changes and as editing ends.

#include <string>

#include "engine/core/SceneEvent.h"
#include "engine/ui/Graphic.h"

namespace pd {

class InputField : public Component {
public:
    std::string text;
    std::string placeholder;
    int characterLimit = 0;  // 0: no limit (counted in UTF-8 code points)
    bool focused = false;
    SceneEvent onValueChanged;
    SceneEvent onEndEdit;

    // Replaces the text as a player typing it would.
    void typeText(const std::string& utf8);
};

}  // namespace pd
