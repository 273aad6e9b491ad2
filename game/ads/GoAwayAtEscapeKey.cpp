/*
 * Activates the in-house banner's second child when the banner flag is 0, with "refresh" marking
 * it done.
 */
#include "game/ads/GoAwayAtEscapeKey.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "game/ads/AdSceneQueries.h"

namespace pd {

void GoAwayAtEscapeKey::update() {
    if (adscene::flag("banner") == 0 && adscene::flag("refresh") == 0) {
        GameObject* banner = adscene::find("Ban(Clone)");
        // Leaving here keeps "refresh" at 0 and the big item visible until the banner exists.
        if (!banner) return;  // tried again next frame
        if (GameObject* second = banner->child(1)) second->setActive(true);
    }
    adscene::setFlag("refresh", 1);
    if (gameObject().name() == "Big Image AppItem") gameObject().setActive(false);
}

PD_REFLECT(GoAwayAtEscapeKey) {}

}  // namespace pd
