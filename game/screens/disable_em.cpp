/*
 * Switches the object off without destroying it, so it can be shown again.
 */
#include "game/screens/disable_em.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"

namespace pd {

void disable_em::start() { gameObject().setActive(false); }

PD_REFLECT(disable_em) {}

}  // namespace pd
