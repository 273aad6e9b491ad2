#pragma once
// The main menu's in-house promotion holder. Starting, it brings up the
// maker's promotion objects, the ad driver and the in-house banner; closing,
// it hands over to the network: the app-open ad and the top banner.

#include "engine/core/Component.h"

namespace pd {

class MainMenuIH : public Component {
public:
    void start() override;
    void onDisable() override;

    static void banners();
    static void banners2();
};

}  // namespace pd
