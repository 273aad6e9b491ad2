#pragma once
// A value the player drags between a minimum and a maximum.

#include "engine/core/Component.h"

namespace pd {

class Slider : public Component {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    float value = 0.0f;
    void setValue(float v);
};

}  // namespace pd
