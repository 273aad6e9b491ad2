#include "engine/services/hudnav/HudNavigationElement.h"

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"

namespace pd {

void HudNavigationElement::onEnable() { Engine::current().roster<HudNavigationElement>().join(*this); }

void HudNavigationElement::onDisable() {
    if (Engine* e = Engine::currentOrNull()) e->roster<HudNavigationElement>().leave(*this);
}

PD_REFLECT(HudNavigationElement) {
    r.field("label", &HudNavigationElement::label).property("markerShown", &HudNavigationElement::markerShown);
}

}  // namespace pd
