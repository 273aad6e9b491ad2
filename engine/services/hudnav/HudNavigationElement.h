#pragma once
// A navigation marker on an object: shown while the component is enabled
// and its object active in the hierarchy, and in the engine's roster of
// markers for just that long.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pd {

class HudNavigationElement : public Component {
public:
    // The outer radius of the ring drawn on the ground under a shown marker.
    // Every task zone reaches past it, so standing anywhere on the ring puts
    // the player in the zone.
    static constexpr float kRingRadius = 1.2f;

    std::string label;
    // Where the ring lies when the task is done beside the marked object
    // rather than at it (a car is boarded at its door); none: at the object.
    Ref<GameObject> ground;

    Vec3 groundPosition() const;

    bool markerShown() const { return isActiveAndEnabled(); }

    void onEnable() override;
    void onDisable() override;
};

}  // namespace pd
