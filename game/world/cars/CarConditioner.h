#pragma once
// On police car 1: its stop zones end a drive (controls off, car stopped)
// and either show the exit button with the level's next task or start the
// level's closing cutscene. Also carries the exit point, the prisoner seat
// and the siren lights that the context actions use.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pd {

class Collider;

class CarConditioner : public Component {
public:
    Ref<GameObject> playerPos;
    Ref<GameObject> Prisoner1;
    Ref<GameObject> Lights;

    void onTriggerEnter(Collider& other) override;
    void TaskAutoDown();

    const std::string& lastTaskText() const { return t1; }

private:
    void colobj_False();

    Ref<GameObject> colObj;
    std::string t1;
};

}  // namespace pd
