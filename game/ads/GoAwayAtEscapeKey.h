#pragma once
// Reveals the in-house banner's second part once per launch, in the
// in-house banner mode; on the big promotion item it also hides that item.

#include "engine/core/Component.h"

namespace pd {

class GoAwayAtEscapeKey : public Component {
public:
    void update() override;
};

}  // namespace pd
