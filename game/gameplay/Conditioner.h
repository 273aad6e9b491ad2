#pragma once
// On the player: turns trigger contacts into the action and door buttons,
// starts the cutscenes that reaching a place sets off, and remembers the
// collider the player entered last for the action and door presses.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pd {

class Collider;

class Conditioner : public Component {
public:
    static Ref<Conditioner> instance;

    Ref<GameObject> tray;
    Ref<GameObject> Bulbs;
    Ref<Collider> colObj;  // none after the player leaves any collider

    void awake() override;
    void onTriggerEnter(Collider& other) override;
    void onTriggerExit(Collider& other) override;

    void GameOverFun();
};

}  // namespace pd
