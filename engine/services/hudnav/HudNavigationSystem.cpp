/*
 * Finds the elements whose markers show by walking the object trees of the engine's scenes, and
 * measures how far an element is from the player node. The walk is repeated on each query and
 * nothing is cached, so the result follows objects as they appear, vanish or change state.
 */
#include "engine/services/hudnav/HudNavigationSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/render/Camera.h"
#include "engine/services/hudnav/HudNavigationElement.h"

namespace pd {

namespace {
// Depth first, a parent's elements before its children's. An inactive or destroyed object ends the
// walk for its whole subtree. The pointers are not owned and hold only while the elements live.
void collect(GameObject& object, std::vector<HudNavigationElement*>& out) {
    if (object.isDestroyed() || !object.activeInHierarchy()) return;
    for (const auto& c : object.components())
        if (auto* element = dynamic_cast<HudNavigationElement*>(c.get()))
            if (element->markerShown()) out.push_back(element);
    for (const auto& child : object.children()) collect(*child, out);
}
}  // namespace

void HudNavigationSystem::reinitialize() { ++initializations_; }

std::vector<HudNavigationElement*> HudNavigationSystem::visibleElements() const {
    std::vector<HudNavigationElement*> out;
    for (Scene* scene : Engine::current().scenes().searchOrder())
        for (const auto& root : scene->roots()) collect(*root, out);
    return out;
}

float HudNavigationSystem::distanceTo(const HudNavigationElement& element) const {
    if (!playerNode) return -1.0f;
    return distance(playerNode->transform().position(), element.transform().position());
}

PD_REFLECT(HudNavigationSystem) {
    r.field("playerCamera", &HudNavigationSystem::playerCamera)
        .field("playerNode", &HudNavigationSystem::playerNode)
        .property("initializations", &HudNavigationSystem::initializations);
}

}  // namespace pd
