#pragma once
// The scene's light: colour, strength and the ambient share.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace pd {

// A directional light along the object's forward axis.
class Light : public Component {
public:
    Color color = Color::white();
    float intensity = 1.0f;
    float ambient = 0.35f;
};

}  // namespace pd
