#pragma once
// Pans a camera sideways: the arrow keys steer, Q toggles an automatic pan,
// left shift triples the speed. The direction eases in and out.

#include "engine/core/Component.h"

namespace pd {

class move_camera : public Component {
public:
    float Speed = 5.0f;
    float DragSpeed = 2.0f;
    float dir = 0.0f;               // -1 (right) .. 1 (left)
    bool dontTouchButtons = false;  // automatic pan

    void lateUpdate() override;
};

}  // namespace pd
