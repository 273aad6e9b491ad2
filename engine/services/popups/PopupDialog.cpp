/*
 * Ends a pop-up once: the first choice locks it, opens the link if the result calls for it,
 * destroys the object and then informs the listeners.
 */
#include "engine/services/popups/PopupDialog.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/services/popups/PopupListeners.h"

namespace pd {

void PopupDialog::choose(PopupResult result) {
    // Two presses in one frame close one dialog once.
    if (chosen_ || isDestroyed()) return;
    chosen_ = true;
    Engine& engine = Engine::current();
    if (result == PopupResult::Rated && !link.empty()) engine.platform().openURL(link);
    Log::info(std::string("Pop-up closed: ") + popupResultName(result));
    // Copied to a local beforehand, so that nothing after destroy() has to read a member of this
    // dialog.
    PopupListeners* listeners = listeners_;
    engine.destroy(gameObject());
    if (listeners) listeners->report(result);
}

PD_REFLECT(PopupDialog) {
    r.field("kind", &PopupDialog::kind).field("link", &PopupDialog::link).method("Close", &PopupDialog::Close);
}

}  // namespace pd
