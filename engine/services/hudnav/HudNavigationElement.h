#pragma once
// A navigation marker on an object: shown while the component is enabled
// and its object active in the hierarchy, and in the engine's roster of
// markers for just that long.

#include <string>

#include "engine/core/Component.h"

namespace pd {

class HudNavigationElement : public Component {
public:
    std::string label;

    bool markerShown() const { return isActiveAndEnabled(); }

    void onEnable() override;
    void onDisable() override;
};

}  // namespace pd
