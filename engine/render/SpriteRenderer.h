#pragma once
// A flat picture facing up or facing the camera: footprints, trail dots,
// markers on the ground.

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace pd {

class SpriteRenderer : public Component {
public:
    std::string sprite;  // name under data/, or empty for a plain disc
    Color color = Color::white();
    Vec2 size{1, 1};
    bool billboard = false;  // face the camera instead of lying flat
};

}  // namespace pd
