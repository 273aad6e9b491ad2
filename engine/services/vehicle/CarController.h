#pragma once
// Arcade driving for the police cars. While `canControl` is set the car reads
// the input state (w/Up or a positive "Vertical" axis accelerates, s/Down
// brakes and then reverses, a/d/Left/Right or "Horizontal" steers, Space is
// the hand brake) and drives its rigid body; solid colliders stop it. With
// the flag cleared it only rolls out. A car with a wheel over a kerb area (a
// pavement) is held down to a crawl, as bumping up a kerb would.

#include <vector>

#include "engine/core/Component.h"

namespace pd {

class Rigidbody;

class CarController : public Component {
public:
    bool canControl = false;
    float maxSpeed = 16.0f;         // metres per second, forward
    float maxReverseSpeed = 5.0f;
    float acceleration = 8.0f;      // m/s^2
    float brakeDeceleration = 16.0f;
    float rollDeceleration = 3.0f;  // no pedal pressed
    float steerDegreesPerSecond = 90.0f;

    // Ground the car drives slowly on, as flat areas in world x and z.
    struct Area {
        float x0, x1, z0, z1;
        bool contains(float x, float z) const { return x >= x0 && x <= x1 && z >= z0 && z <= z1; }
    };
    std::vector<Area> kerbAreas;
    float kerbSpeed = 5.0f;         // metres per second, either way, with a wheel on a kerb area
    float kerbDrag = 20.0f;         // m/s^2 taken off above that speed, against the throttle too
    float wheelHalfTrack = 0.85f;   // the wheels' offsets from the car's centre
    float wheelHalfBase = 1.35f;

    // On-screen pedals and wheel add to the keys: -1..1 each, reset by no one
    // but their owner (the pedal sets it while held).
    float throttleInput = 0.0f;
    float steerInput = 0.0f;

    float speed() const { return speed_; }
    bool onKerb() const;

    void fixedUpdate() override;

private:
    float readThrottle() const;
    float readSteer() const;

    float speed_ = 0.0f;  // signed, along the car's forward
    float steer_ = 0.0f;  // the wheel's eased position, -1..1
};

}  // namespace pd
