/*
 * Moves the banner's canvas behind the rest, then a second later brings it forward and hides an
 * ancestor of this object. The stored "disapleit" value skips the whole step while it is not 0.
 */
#include "game/screens/disapleit.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Canvas.h"

namespace pd {
namespace {

// Searches depth first, the object before its children. A destroyed object is skipped with
// everything below it; inactive ones are still searched.
GameObject* findNamed(GameObject& object, std::string_view name) {
    if (object.isDestroyed()) return nullptr;
    if (object.name() == name) return &object;
    for (const auto& child : object.children())
        if (GameObject* found = findNamed(*child, name)) return found;
    return nullptr;
}

}  // namespace

Canvas* disapleit::bannerCanvas() {
    for (Scene* scene : Engine::current().scenes().searchOrder())
        for (const auto& root : scene->roots())
            if (GameObject* banner = findNamed(*root, "Ban(Clone)")) {
                // The first object with the name decides: if it has no canvas below or above it,
                // the result is null and the search ends.
                if (Canvas* canvas = banner->getComponentInChildren<Canvas>()) return canvas;
                return banner->getComponentInParent<Canvas>();
            }
    return nullptr;
}

void disapleit::start() {
    ProgressStore& store = Engine::current().store();
    if (store.getInt("disapleit") != 0) return;
    Canvas* canvas = bannerCanvas();
    if (!canvas) return;
    canvas->sortOrder = -10;
    invoke(&disapleit::disable, 1.0f);
    // Set only once a canvas was found, so a start without a banner leaves the step for a later
    // one.
    store.setInt("disapleit", 1);
}

void disapleit::disable() {
    // Looked up again rather than kept from start, because the banner may have gone during the
    // second between.
    if (Canvas* canvas = bannerCanvas()) canvas->sortOrder = 2;
    GameObject* parent = gameObject().parent();
    // With fewer than three ancestors the chain ends in null and nothing is hidden.
    GameObject* grandparent = parent ? parent->parent() : nullptr;
    if (GameObject* third = grandparent ? grandparent->parent() : nullptr) third->setActive(false);
}

PD_REFLECT(disapleit) { r.method("disable", &disapleit::disable); }

}  // namespace pd
