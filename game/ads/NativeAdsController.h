#pragma once
// The panel-banner page: the panel banner while it is open, with the
// in-house banner brought forward when the menu holder has closed.

#include "engine/core/Component.h"

namespace pd {

class NativeAdsController : public Component {
public:
    void onEnable() override;
    void onDisable() override;
    void NextScene();
};

}  // namespace pd
