#pragma once
// Sits on an object that a cutscene asset switches on for its length, and
// turns that activation into start and end notifications for the scene.

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace pd {

class TimelineEvents : public Component {
public:
    SceneEvent OnTimelineStart;
    SceneEvent OnTimelineEnd;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace pd
