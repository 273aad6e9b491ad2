#pragma once
// Hides its own object when it starts: for things a scene keeps switched on
// while it is authored.

#include "engine/core/Component.h"

namespace pd {

class disable_em : public Component {
public:
    void start() override;
};

}  // namespace pd
