/*
 * Compares network reachability with the panel's state on every update, and passes a quit request
 * on to the platform.
 */
#include "game/screens/InternetChecker.h"

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"

namespace pd {

void InternetChecker::update() {
    if (!internetPanel) return;
    bool offline = !Engine::current().platform().networkReachable();
    // Set on a change only, so the panel is not reactivated every frame.
    if (internetPanel->activeSelf() != offline) internetPanel->setActive(offline);
}

void InternetChecker::QuitGame() { Engine::current().platform().quit(); }

PD_REFLECT(InternetChecker) {
    r.field("internetPanel", &InternetChecker::internetPanel).method("QuitGame", &InternetChecker::QuitGame);
}

}  // namespace pd
