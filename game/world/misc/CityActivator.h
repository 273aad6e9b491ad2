#pragma once
// The city stands switched off in the scene as built; this switches it on
// when the scene starts.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pd {

class CityActivator : public Component {
public:
    Ref<GameObject> city;

    void start() override;
};

}  // namespace pd
