#pragma once
// Dresses a character model from the stored outfit: one node per category
// with a child per item. Runs whenever the model is switched on (and when a
// screen calls WhenOnEnable after changing the outfit); every frame it shows
// the hair only while no hat covers it.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pd {

class Stuff_Checker : public Component {
public:
    Ref<GameObject> Shirts, Pents, Tie, Shoes, Hats;
    Ref<GameObject> hair;      // child 1: the hair shown without a hat
    Ref<GameObject> santaHat;  // the gameplay scene's winter hat

    void onEnable() override;
    void update() override;

    void WhenOnEnable();
};

}  // namespace pd
