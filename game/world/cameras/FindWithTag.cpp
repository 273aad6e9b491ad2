/*
 * Walks the scenes in search order, depth first, and returns the first match.
 */
#include "game/world/cameras/FindWithTag.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace pd {

static GameObject* search(GameObject& object, std::string_view tag) {
    // An inactive object hides its whole subtree from the search, so testing each object's own
    // flag on the way down is enough.
    if (object.isDestroyed() || !object.activeSelf()) return nullptr;
    if (object.tag() == tag) return &object;
    for (const auto& child : object.children())
        if (GameObject* found = search(*child, tag)) return found;
    return nullptr;
}

GameObject* findActiveObjectWithTag(std::string_view tag) {
    Engine* engine = Engine::currentOrNull();
    // With no engine running the answer is simply null.
    if (!engine) return nullptr;
    for (Scene* scene : engine->scenes().searchOrder())
        for (const auto& root : scene->roots())
            if (GameObject* found = search(*root, tag)) return found;
    return nullptr;
}

}  // namespace pd
