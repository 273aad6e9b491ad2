#pragma once
// Turns a preview model slowly about its vertical axis, so the player sees
// the outfit from every side.

#include "engine/core/Component.h"

namespace pd {

class ModelTurntable : public Component {
public:
    float degreesPerSecond = 30.0f;

    void update() override;
};

}  // namespace pd
