#pragma once
// A root of interface elements drawn over the world; higher sort orders
// draw on top and take touches first.

#include "engine/core/Component.h"

namespace pd {

class Canvas : public Component {
public:
    int sortOrder = 0;
};

}  // namespace pd
