#pragma once
// An on-screen pedal: held while a touch (or the mouse) that began on its
// rectangle stays down on it. A plain Button fires on release, which cannot
// drive a car; this one reports the state every frame instead.

#include "engine/core/Component.h"

namespace pd {

class HoldButton : public Component {
public:
    bool isHeld() const { return held_; }

    // Early in the frame, so components reading isHeld() later in the same
    // frame see this frame's touches.
    void update() override;
    void onDisable() override;

private:
    static constexpr int kNoFinger = -1;
    int fingerId_ = kNoFinger;  // the touch that began on the button
    bool mouseGrabbed_ = false;
    bool held_ = false;
};

}  // namespace pd
