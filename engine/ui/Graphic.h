#pragma once
// Shared by everything that draws on a canvas: a colour and whether it
// takes touches.

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace pd {

class Graphic : public Component {
public:
    Color color = Color::white();
    bool raycastTarget = true;
};

}  // namespace pd
