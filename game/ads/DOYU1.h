#pragma once
// On each item of the in-house promotion list: gone in family mode.

#include "engine/core/Component.h"

namespace pd {

class DOYU1 : public Component {
public:
    void start() override;
};

}  // namespace pd
