#pragma once
// The on-screen walking stick. A touch (or the mouse) that comes down on its
// base drags the knob, and the stick reads how far and which way it is
// pushed until that finger lifts, wherever it wanders meanwhile. Other
// fingers never take it over, so the player walks while another finger
// taps Run or turns the camera.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace pd {

class Graphic;
class RectTransform;

class TouchStick : public Component {
public:
    Ref<RectTransform> knob;  // follows the finger, back to its rest when let go
    Ref<Graphic> grip;        // while the game makes it take no touches, the stick is let go
    float travel = 80.0f;     // virtual pixels from the centre to a full push
    float deadZone = 0.15f;   // a resting thumb's wobble, as a share of travel

    // -1..1 on each axis (right and up positive), at most 1 long.
    Vec2 value() const { return value_; }
    bool held() const { return fingerId_ != kNoFinger || mouseGrabbed_; }

    // Early in the frame, so what reads value() later sees this frame's touches.
    void update() override;
    void onDisable() override;

private:
    static constexpr int kNoFinger = -1;
    bool grabsAt(const Rect& rect, Vec2 point) const;
    void follow(Vec2 point, Vec2 centre);
    void letGo();

    int fingerId_ = kNoFinger;
    bool mouseGrabbed_ = false;
    bool restKnown_ = false;
    Vec2 knobRest_;
    Vec2 value_;
};

}  // namespace pd
