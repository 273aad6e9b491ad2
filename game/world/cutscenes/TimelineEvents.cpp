/*
 * Passes the component's enabling and disabling on as its start and end events.
 */
#include "game/world/cutscenes/TimelineEvents.h"

#include "engine/core/ReflectionBuilder.h"

namespace pd {

void TimelineEvents::onEnable() { OnTimelineStart.invoke(); }

void TimelineEvents::onDisable() { OnTimelineEnd.invoke(); }

PD_REFLECT(TimelineEvents) {}

}  // namespace pd
