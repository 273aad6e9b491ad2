#pragma once
// On a panel that covers the top of the screen: the banner goes while the
// panel is open and a new one is asked for when it closes.

#include "engine/core/Component.h"

namespace pd {

class HideBanner : public Component {
public:
    void onEnable() override { RemoveBanner(); }
    void onDisable() override { ShowBanner(); }

    static void RemoveBanner();
    static void ShowBanner();
};

}  // namespace pd
