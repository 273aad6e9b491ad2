#pragma once
// Brings the orbit rig round behind its target while the target walks, so a
// player who turns sees where they are going without dragging the view. The
// turn grows with how far the walk points across the view and with the
// walking speed: straight ahead or straight at the camera it is nil, so the
// view never spins round a player walking towards it. A drag of the player's
// own wins, and for a moment after it the view stays where it was put.

#include "engine/core/Component.h"

namespace pd {

class OrbitCamera;

class FollowBehind : public Component {
public:
    float degreesPerMetre = 10.0f;     // turn for each metre walked fully across the view
    float fastestTurn = 90.0f;         // degrees a second, at most
    float holdAfterDrag = 1.5f;        // seconds the view stays where a drag left it

    void update() override;

private:
    float sinceDrag_ = 1e9f;
};

}  // namespace pd
