/*
 * Removes its object when IsFamily is 1 and, on three specially named objects, activates the third
 * child.
 */
#include "game/ads/DOYU1.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "game/ads/AdSceneQueries.h"

namespace pd {

void DOYU1::start() {
    // Destroying does not leave the method; the name check below still runs.
    if (adscene::flag("IsFamily") == 1) Engine::current().destroy(gameObject());
    const std::string& name = gameObject().name();
    if (name == "1" || name == "ScrollView icon" || name == "ScrollView Poster")
        if (GameObject* third = gameObject().child(2)) third->setActive(true);
}

PD_REFLECT(DOYU1) {}

}  // namespace pd
