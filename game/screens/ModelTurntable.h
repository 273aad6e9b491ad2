#pragma once
// Sways a preview model gently to either side of facing the camera, so the
// player sees the outfit from the sides without ever looking at its back.

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace pd {

class ModelTurntable : public Component {
public:
    float swingDegrees = 35.0f;     // either side of the front
    float secondsPerSwing = 8.0f;   // one whole sway, left, right and back

    void start() override;
    void update() override;

private:
    Quat front_;
    double elapsed_ = 0.0;
};

}  // namespace pd
