#pragma once
// Now and then brings up the finished in-house panel when its object shows.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pd {

class BigImageController : public Component {
public:
    int mine = 0;
    Ref<GameObject> inhouse;

    void onEnable() override;
};

}  // namespace pd
