/*
 * Sets the flag "Hbannerr" to 0 when enabled and, on an object named "1", back to 1 at the next
 * update; with "banner" at 0 it does neither.
 */
#include "game/ads/HideBanner1.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "game/ads/AdSceneQueries.h"

namespace pd {

void HideBanner1::onEnable() {
    if (adscene::flag("banner") != 0) adscene::setFlag("Hbannerr", 0);
}

void HideBanner1::update() {
    if (adscene::flag("banner") != 0 && gameObject().name() == "1" && adscene::flag("Hbannerr") == 0)
        adscene::setFlag("Hbannerr", 1);
}

PD_REFLECT(HideBanner1) {}

}  // namespace pd
