#pragma once
// Brings the orbit rig round behind its target, gently, only where that
// keeps the screen's directions: while the target walks forwards (within a
// cone about the view's heading), and, for a small offset inside the same
// cone, after the player has left the controls alone for a moment. Walking
// sideways or towards the camera the view holds still, also once the player
// stops, so left stays left, the next tap walks where it did, and a small
// target is reached without circling it. The walk itself leaves these turns out (see
// PlayerMovement), so they never steer the walk that causes them. A drag of
// the player's own wins, and for a moment after it the view stays put.

#include "engine/core/Component.h"

namespace pd {

class OrbitCamera;

class FollowBehind : public Component {
public:
    float forwardCone = 50.0f;       // degrees either side of the view's heading that count as walking forwards
    float walkingRecentre = 1.2f;    // share of the angle left taken per second, walking forwards
    float idleRecentre = 0.8f;       // the same, standing still after `idleBefore`, inside the cone
    float idleBefore = 1.5f;         // seconds without a walk before the view comes round
    float fastestTurn = 60.0f;       // degrees a second, at most
    float holdAfterDrag = 1.5f;      // seconds the view stays where a drag left it

    void update() override;

private:
    float sinceDrag_ = 1e9f;
    float sinceWalk_ = 0.0f;
};

}  // namespace pd
