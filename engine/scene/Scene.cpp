/*
 * Owns a scene's root objects and passes their ownership in and out. Both new and moved roots
 * enter through adoptRoot, which clears the parent and sets the scene; releaseRoot gives a root
 * up.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

namespace pd {

Scene::~Scene() {
    // Children must go before their parents' owners; unique_ptr order does it.
    roots_.clear();
}

GameObject& Scene::createRoot(std::string name) {
    auto object = std::make_unique<GameObject>(std::move(name));
    GameObject& ref = *object;
    adoptRoot(std::move(object));
    return ref;
}

GameObject* Scene::findRoot(std::string_view name) const {
    // Destroyed roots can still be in the list, so they are skipped; among equal names the first
    // wins.
    for (const auto& r : roots_)
        if (!r->isDestroyed() && r->name() == name) return r.get();
    return nullptr;
}

void Scene::adoptRoot(std::unique_ptr<GameObject> object) {
    object->parent_ = nullptr;
    object->setScene(this);
    roots_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::releaseRoot(GameObject& object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& r) { return r.get() == &object; });
    if (it == roots_.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    // The pointer is moved out first, since erasing a slot that still owned the object would
    // delete it.
    roots_.erase(it);
    return owned;
}

}  // namespace pd
