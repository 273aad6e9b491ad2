#pragma once
// Ad test page: the network's full-screen ads.

#include "engine/core/Component.h"

namespace pd {

class ShowGameAds : public Component {
public:
    void onGUI() override;
};

}  // namespace pd
