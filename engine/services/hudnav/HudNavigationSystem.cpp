/*
 * Answers which markers show now and how far they are from the player. Elements and systems each
 * join an engine roster of their own type when enabled, and the queries here read those rosters in
 * hierarchy order instead of searching scenes.
 */
#include "engine/services/hudnav/HudNavigationSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/render/Camera.h"
#include "engine/services/hudnav/HudNavigationElement.h"

namespace pd {

// Just counts the call. distanceTo reads playerNode each time it runs, so no copy of it has to be
// refreshed here.
void HudNavigationSystem::reinitialize() { ++initializations_; }

void HudNavigationSystem::onEnable() { Engine::current().roster<HudNavigationSystem>().join(*this); }

void HudNavigationSystem::onDisable() {
    if (Engine* e = Engine::currentOrNull()) e->roster<HudNavigationSystem>().leave(*this);
}

std::vector<HudNavigationElement*> HudNavigationSystem::visibleElements() const {
    std::vector<HudNavigationElement*> out;
    for (Component* c : Engine::current().roster<HudNavigationElement>().inHierarchyOrder()) {
        // Elements put themselves into this roster in their own onEnable, so the cast matches the
        // stored type.
        auto* element = static_cast<HudNavigationElement*>(c);
        if (element->markerShown()) out.push_back(element);
    }
    return out;
}

std::vector<HudNavigationSystem*> HudNavigationSystem::enabledSystems() {
    std::vector<HudNavigationSystem*> out;
    if (Engine* e = Engine::currentOrNull())
        for (Component* c : e->roster<HudNavigationSystem>().inHierarchyOrder())
            out.push_back(static_cast<HudNavigationSystem*>(c));
    return out;
}

float HudNavigationSystem::distanceTo(const HudNavigationElement& element) const {
    // A real distance is never negative, so callers can tell -1 from a marker at the player's
    // feet.
    if (!playerNode) return -1.0f;
    return distance(playerNode->transform().position(), element.transform().position());
}

PD_REFLECT(HudNavigationSystem) {
    r.field("playerCamera", &HudNavigationSystem::playerCamera)
        .field("playerNode", &HudNavigationSystem::playerNode)
        .property("initializations", &HudNavigationSystem::initializations);
}

}  // namespace pd
