#pragma once
// Switches the run to the neutral build when its object goes inactive: no
// promotion objects, no rating pop-up, no network top banner from now on.

#include "engine/core/Component.h"

namespace pd {

class NutralBuild : public Component {
public:
    void onDisable() override;
};

}  // namespace pd
