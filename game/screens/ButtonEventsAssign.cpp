#include "game/screens/ButtonEventsAssign.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"

namespace pd {

void ButtonEventsAssign::AssignEvents() {
    if (!Button) {
        Log::error("Button Not Assigned");
        return;
    }
    Button->gameObject().setActive(true);
    // Arming twice must still serve a single press.
    Button->onClick.removeAllListeners();
    Button->onClick.addListener(*this, &ButtonEventsAssign::Events);
}

void ButtonEventsAssign::Events() {
    OnButtonClick.invoke();
    if (!Button) return;
    Button->onClick.removeAllListeners();
    Button->gameObject().setActive(false);
}

void ButtonEventsAssign::CancelAssignEvents() {
    if (!Button) return;
    Button->gameObject().setActive(false);
    Button->onClick.removeAllListeners();
}

// OnButtonClick is wired by the scene in code and is not a reflected value.
PD_REFLECT(ButtonEventsAssign) {
    r.field("Button", &ButtonEventsAssign::Button)
        .method("AssignEvents", &ButtonEventsAssign::AssignEvents)
        .method("CancelAssignEvents", &ButtonEventsAssign::CancelAssignEvents)
        .method("Events", &ButtonEventsAssign::Events);
}

}  // namespace pd
