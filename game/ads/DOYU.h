#pragma once
// The holder of the in-house banner "Ban(Clone)": keeps the first one for
// the whole run and fits its layout once per launch to the banner mode.

#include "engine/core/Component.h"

namespace pd {

class DOYU : public Component {
public:
    static Ref<DOYU> instance;

    void start() override;
    void update() override;
};

}  // namespace pd
