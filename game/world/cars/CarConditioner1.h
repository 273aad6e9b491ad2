#pragma once
// On police car 2 (level index 8): its stop zone ends the drive and starts
// the closing cutscene.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pd {

class Collider;

class CarConditioner1 : public Component {
public:
    Ref<GameObject> playerPos;

    void onTriggerEnter(Collider& other) override;
};

}  // namespace pd
