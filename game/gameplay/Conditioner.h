#pragma once
// On the player: turns trigger contacts into the action and door buttons,
// starts the cutscenes that reaching a place sets off, and remembers the
// zone that the action and door presses act on.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pd {

class Collider;

class Conditioner : public Component {
public:
    static Ref<Conditioner> instance;

    Ref<GameObject> tray;
    Ref<GameObject> Bulbs;
    // The door or task zone the player entered last and is still in. Other
    // colliders (a light zone, a cutscene place) never take or clear it, so
    // crossing one's edge loses no press.
    Ref<Collider> colObj;

    void awake() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void GameOverFun();

private:
    // The door and task zones entered and not yet left, oldest first: when
    // the player leaves the newest, the one he still stands in takes over.
    std::vector<Ref<Collider>> pressZones_;
};

}  // namespace pd
