/*
 * Registers the empty component for reflection, with no members listed.
 */
#include "game/analytics/firebaseAnalytics.h"

#include "engine/core/ReflectionBuilder.h"

namespace pd {

PD_REFLECT(firebaseAnalytics) {}

}  // namespace pd
