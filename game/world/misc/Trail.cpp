/*
 * Gathers the sprites once at start and then recolours them from coroutines. Each Wave walks the
 * shared list in order and starts its opposite partway along, so several waves can be under way at
 * once.
 */
#include "game/world/misc/Trail.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/render/SpriteRenderer.h"

namespace pd {

namespace {
// Depth first, an object's own sprites before its children's; this order is the path of the light.
void collectSprites(const GameObject& object, std::vector<Ref<SpriteRenderer>>& out) {
    for (const auto& c : object.components())
        if (auto* sprite = dynamic_cast<SpriteRenderer*>(c.get()); sprite && !sprite->isDestroyed())
            out.emplace_back(sprite);
    for (const auto& child : object.children())
        if (!child->isDestroyed()) collectSprites(*child, out);
}
}  // namespace

void Trail::start() {
    Pair.clear();
    collectSprites(gameObject(), Pair);
    startRoutine(Wave(false, Speed));
}

Routine Trail::Wave(bool lighting, float delay) {
    // With NextRound 8 and Speed 0.5 the opposite wave starts 4 s after this one.
    for (std::size_t i = 0; i < Pair.size(); ++i) {
        // Started before this sprite changes, so the wave behind begins in
        // the very frame this one reaches NextRound.
        if (static_cast<int>(i) == NextRound) startRoutine(Wave(!lighting, Speed));
        // A sprite destroyed since start is skipped, but its delay still passes.
        if (Pair[i]) Pair[i]->color = lighting ? MainColor : Alpha;
        co_await wait(delay);
    }
}

PD_REFLECT(Trail) {
    r.field("Pair", &Trail::Pair)
        .property("MainColor", &Trail::mainColorValues)
        .property("Alpha", &Trail::alphaValues)
        .field("Speed", &Trail::Speed)
        .field("NextRound", &Trail::NextRound);
}

}  // namespace pd
