/*
 * Keeps named builders and runs one on a fresh root object to make an instance. The root is
 * created and filled between beginBuild and endBuild, and handed to the caller after that.
 */
#include "engine/scene/Templates.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace pd {

void Templates::add(std::string name, TemplateBuilder builder) {
    // A repeated name replaces the earlier builder, so a lookup has at most one match.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; }),
                   entries_.end());
    entries_.push_back({std::move(name), std::move(builder)});
}

bool Templates::has(const std::string& name) const {
    return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
}

GameObject* Templates::instantiate(const std::string& name, GameObject* parent) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; });
    if (it == entries_.end()) {
        Log::error("Resource template '" + name + "' not found. Register it before instantiating.");
        return nullptr;
    }
    Engine& engine = Engine::current();
    engine.beginBuild();
    GameObject& root = parent ? parent->createChild(name + "(Clone)") : engine.createObject(name + "(Clone)");
    TemplateBuilder builder = it->builder;  // the builder may register templates itself
    builder(root);
    engine.endBuild();
    // The object may already have been destroyed by the time the build ends, so callers must be
    // ready for null even with a known name.
    return root.isDestroyed() ? nullptr : &root;
}

}  // namespace pd
