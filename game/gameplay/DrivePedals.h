#pragma once
// The touch player's pedals and steering: while a pedal is held it feeds the
// car being driven (throttle +1 / -1, steer -1 / +1). Cars nobody drives get
// zero, so a pedal held at the moment of leaving never carries over.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace pd {

class GameManager;
class HoldButton;

class DrivePedals : public Component {
public:
    Ref<GameManager> manager;  // its car1 and car2 are the drivable cars
    Ref<HoldButton> accelerate, brake, steerLeft, steerRight;

    // After the pedals read this frame's touches; the cars drive on it in the
    // next fixed step.
    void lateUpdate() override;
    // Hidden with the car controls: let go, or the car would drive on by itself
    // once it is handed back.
    void onDisable() override;

private:
    void feed(float throttle, float steer);
};

}  // namespace pd
