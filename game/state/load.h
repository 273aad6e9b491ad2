#pragma once
// A short-lived overlay: at most one is on screen, and each removes itself
// 5 s after it appears.

#include "engine/core/Component.h"

namespace pd {

class GameObject;

class load : public Component {
public:
    static Ref<load> instance;

    void start() override;
    void NOW();

private:
    // Its own object when the parent is named "1", the parent otherwise.
    GameObject& overlayUnit() const;
};

}  // namespace pd
