#pragma once
// The level controller of "GamePlayMain". This is the screen-flow part:
// restart, menu and skip leave through the level's own loading routine.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pd {

class GameManager : public Component {
public:
    static Ref<GameManager> instance;

    int currentLevel = 0;
    Ref<GameObject> loading;

    void awake() override;
    void start() override;
    void Restart();
    void Menu();
    void SkipYes();
    Routine Loading(std::string levelName);
};

}  // namespace pd
