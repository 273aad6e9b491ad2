#pragma once
// What the player's pointer is doing to the interface, shared by the input
// mapping (which changes it) and the interface renderer (which shows it).

#include "engine/core/Object.h"

namespace pd {

class Button;
class InputField;

struct PointerState {
    Ref<Button> pressedButton;     // held down and still under the pointer
    Ref<InputField> focusedField;  // receives typed text
    bool touchSeen = false;        // a real touch screen is in use: no key caps on the buttons
};

}  // namespace pd
