/*
 * Keeps an enabled marker in the engine's roster, where the navigation system finds it, and works
 * out where its ground ring lies.
 */
#include "engine/services/hudnav/HudNavigationElement.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"

namespace pd {

void HudNavigationElement::onEnable() { Engine::current().roster<HudNavigationElement>().join(*this); }

void HudNavigationElement::onDisable() {
    // The engine may already be gone here, and then there is no roster to leave.
    if (Engine* e = Engine::currentOrNull()) e->roster<HudNavigationElement>().leave(*this);
}

Vec3 HudNavigationElement::groundPosition() const {
    const GameObject* at = ground ? ground.get() : &gameObject();
    return at->transform().position();
}

PD_REFLECT(HudNavigationElement) {
    r.field("label", &HudNavigationElement::label)
        .field("ground", &HudNavigationElement::ground).property("markerShown", &HudNavigationElement::markerShown);
}

}  // namespace pd
