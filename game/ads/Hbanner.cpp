/*
 * Sets the Hbanner flag to 1 and logs its object's name as soon as it awakes.
 */
#include "game/ads/Hbanner.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "game/ads/AdSceneQueries.h"

namespace pd {

void Hbanner::awake() {
    adscene::setFlag("Hbanner", 1);
    Log::info(gameObject().name());
}

PD_REFLECT(Hbanner) {}

}  // namespace pd
