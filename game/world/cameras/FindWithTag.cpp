/*
 * Asks the current engine's tag lookup, giving null when there is no current engine.
 */
#include "game/world/cameras/FindWithTag.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace pd {

GameObject* findActiveObjectWithTag(std::string_view tag) {
    Engine* engine = Engine::currentOrNull();
    return engine ? engine->tags().firstActive(tag) : nullptr;
}

}  // namespace pd
