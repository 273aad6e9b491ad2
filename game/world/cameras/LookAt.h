#pragma once
// Keeps this object turned towards a target. Its up direction is the world's
// down scaled by `speed`, so any positive value hangs the object upside down
// (as the scene's signs want) and 0 leaves the roll to the look rotation.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pd {

class LookAt : public Component {
public:
    Ref<GameObject> target;
    float speed = 0.0f;

    void update() override;
};

}  // namespace pd
