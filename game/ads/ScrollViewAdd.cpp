/*
 * Works out AdLoaded anew on each update from the first child's name and activates that child on a
 * match. The flag can fall back to false; LevelsAdsHandler acts on the first true it sees.
 */
#include "game/ads/ScrollViewAdd.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"

namespace pd {

void ScrollViewAdd::update() {
    GameObject* first = gameObject().child(0);
    if (!first || first->isDestroyed()) {
        AdLoaded = false;
        return;
    }
    if (first->name() == "Scroll View AppItem(Clone)" || first->name() == "ScrollView Poster AppItem(Clone)") {
        first->setActive(true);
        AdLoaded = true;
    } else {
        AdLoaded = false;
    }
}

PD_REFLECT(ScrollViewAdd) { r.field("AdLoaded", &ScrollViewAdd::AdLoaded); }

}  // namespace pd
