#pragma once
// Sends the game's one Firebase event, "level_3", five seconds after it starts.

#include "engine/core/Component.h"

namespace pd {

class cu : public Component {
public:
    void start() override;
    void callnow();
};

}  // namespace pd
