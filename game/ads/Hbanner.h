#pragma once
// A marker: its creation sets the flag "Hbanner".

#include "engine/core/Component.h"

namespace pd {

class Hbanner : public Component {
public:
    void awake() override;
};

}  // namespace pd
