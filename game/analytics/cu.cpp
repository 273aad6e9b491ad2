/*
 * Schedules a single delayed call; if no FB_Analytics instance is live when it runs, nothing is
 * logged.
 */
#include "game/analytics/cu.h"

#include "engine/core/ReflectionBuilder.h"
#include "game/analytics/FB_Analytics.h"

namespace pd {

void cu::start() { invoke(&cu::callnow, 5.0f); }

void cu::callnow() {
    if (FB_Analytics::instance) FB_Analytics::instance->LogScreen("level_3");
}

PD_REFLECT(cu) { r.method("callnow", &cu::callnow); }

}  // namespace pd
