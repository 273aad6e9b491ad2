#pragma once
// Ad test page: banners and the in-house side.

#include "engine/core/Component.h"

namespace pd {

class ShowIndieAds : public Component {
public:
    void onGUI() override;
};

}  // namespace pd
