#pragma once
// The ad test page's switch between its two button sets; only in "Test".

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pd {

class admobdemo : public Component {
public:
    Ref<GameObject> ShowGameAds;
    Ref<GameObject> ShowIndieAds;

    void onGUI() override;
};

}  // namespace pd
