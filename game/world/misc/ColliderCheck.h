#pragma once
// A zone a level designer wires to anything: entering it (the player or one
// of the vehicles) runs ZoneEnterEvent; leaving it runs ZoneExitEvent, but
// only for the player and the two police cars, and only in winter.

#include "engine/core/Component.h"
#include "engine/core/SceneEvent.h"

namespace pd {

class ColliderCheck : public Component {
public:
    SceneEvent ZoneEnterEvent;
    SceneEvent ZoneExitEvent;

    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;
};

}  // namespace pd
