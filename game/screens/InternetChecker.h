#pragma once
// Shows its panel exactly while the device has no network.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pd {

class InternetChecker : public Component {
public:
    Ref<GameObject> internetPanel;

    void update() override;
    void QuitGame();
};

}  // namespace pd
