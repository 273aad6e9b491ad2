#pragma once
// A button armed for exactly one press: arming shows it and makes its own
// handler the only run-time listener; the press runs the scene's actions and
// hides the button again.

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"
#include "engine/ui/Button.h"

namespace pd {

class ButtonEventsAssign : public Component {
public:
    Ref<pd::Button> Button;
    SceneEvent OnButtonClick;  // the actions to run on the next press

    void AssignEvents();
    void CancelAssignEvents();
    void Events();
};

}  // namespace pd
