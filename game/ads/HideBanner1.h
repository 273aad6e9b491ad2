#pragma once
// Keeps the flag "Hbannerr" on an object of the network-banner modes.

#include "engine/core/Component.h"

namespace pd {

class HideBanner1 : public Component {
public:
    void onEnable() override;
    void update() override;
};

}  // namespace pd
