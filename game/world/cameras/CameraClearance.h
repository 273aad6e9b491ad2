#pragma once
// Keeps the orbit rig's camera on the player's side of the walls: when a
// wall stands between the player (at the chest, or at the feet, which the
// view's lower part shows) and where the camera would be, the camera moves
// in along its arm to just in front of the wall, rising and looking down
// the more it is pulled in (close in at chest height it would show a head
// filling the view), and eases back out once the way is clear. Only the world's fixed solids of a wall's height count:
// cars and people come and go, and furniture is seen over.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace pd {

class CameraClearance : public Component {
public:
    float wallGap = 0.4f;      // metres kept between the camera and the wall
    float nearest = 2.0f;      // metres of arm at least, so the officer stays whole in frame
    float easeOut = 4.0f;      // metres a second back out
    float lowestWall = 2.0f;   // metres: anything lower is seen over
    float rise = 3.5f;         // metres the camera rises when pulled all the way in

    void awake() override;
    void lateUpdate() override;

    // The share of its arm the camera has now, 0..1.
    float reach() const { return reach_; }

private:
    // The nearest wall along the way from `from` to `to`, as a share of it (1: clear).
    float clearShare(Vec3 from, Vec3 to) const;

    Vec3 rest_;  // the camera's own place on its pivot
    bool haveRest_ = false;
    float reach_ = 1.0f;
};

}  // namespace pd
