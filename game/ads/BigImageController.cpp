/*
 * On each enable, shows two children of "IH_Complete", at indexes 1 and 3, if the random draw
 * gives 1 or the first is already active.
 */
#include "game/ads/BigImageController.h"

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"
#include "game/ads/AdSceneQueries.h"

namespace pd {

void BigImageController::onEnable() {
    inhouse = adscene::childOf("IH_Complete", 1);
    mine = Engine::current().random().range(0, 3);
    // An active panel overrides the draw, so it is never left half shown.
    if (inhouse && inhouse->activeSelf()) mine = 1;
    else if (mine != 1) return;
    adscene::setChildActive("IH_Complete", 3, true);
    if (inhouse) inhouse->setActive(true);
}

PD_REFLECT(BigImageController) {
    r.field("mine", &BigImageController::mine).field("inhouse", &BigImageController::inhouse);
}

}  // namespace pd
