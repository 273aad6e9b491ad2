#pragma once
// Getting into and out of a police car, as the window shows it. The rules
// put the officer at the wheel (or beside the car) at once and play the
// car's cutscene; this is the picture in between, over the cutscene's first
// moments: the driver's door swings open, he steps in and sits (or rises and
// steps out) and the door shuts. Everything is in the car's frame.

#include "engine/math/Vec.h"

namespace pd {

struct BoardingFrame {
    float doorDegrees = 0;  // the driver's door, 0 shut
    bool onFoot = false;    // drawn on his feet at `feet`, not in the seat
    Vec3 feet;              // car frame
    float heading = 0;      // degrees, car frame, 0 along the car's length
    float seated = 0;       // 0 standing .. 1 in the driver's pose
    bool walking = false;   // his legs are stepping
};

// How long the door is open, in seconds from the cutscene's start.
constexpr float kBoardingSeconds = 0.7f;

// `seconds` into the car's cutscene. Getting in, `outside` is where he stood
// when it began; getting out, where the rules put him. `seat` is where his
// feet go for the driver's pose.
BoardingFrame boardingFrame(bool gettingIn, float seconds, Vec3 outside, Vec3 seat);

}  // namespace pd
