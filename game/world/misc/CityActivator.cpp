/*
 * Switches the referenced city on in start; without a reference nothing happens.
 */
#include "game/world/misc/CityActivator.h"

#include "engine/core/ReflectionBuilder.h"

namespace pd {

void CityActivator::start() {
    if (city) city->setActive(true);
}

PD_REFLECT(CityActivator) { r.field("city", &CityActivator::city); }

}  // namespace pd
