#pragma once
// A control the player presses: its click event runs when it is on screen
// and interactable.

#include "engine/core/SceneEvent.h"
#include "engine/ui/Graphic.h"

namespace pd {

class Button : public Component {
public:
    bool interactable = true;
    // Not interactable, it marks the current choice of a set (the language
    // in use) and is drawn as chosen, not as disabled.
    bool marksChoice = false;
    ClickEvent onClick;

    // A press by the player: runs the click event when the button is on
    // screen and interactable. Returns whether it ran.
    bool press();
    bool pressable() const { return interactable && isActiveAndEnabled(); }
};

}  // namespace pd
