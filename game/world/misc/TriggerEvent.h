#pragma once
// A zone that runs its events when the player's character enters or leaves.

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace pd {

class TriggerEvent : public Component {
public:
    SceneEvent ZoneEnterEvent;
    SceneEvent ZoneExitEvent;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace pd
