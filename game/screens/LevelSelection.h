#pragma once
// The level selection: a level button stores the level and starts play.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace pd {

class LevelSelection : public Component {
public:
    Ref<GameObject> loading;
    Ref<Text> LoadingText;
    std::shared_ptr<AsyncLoad> asynLoading;

    void start() override;
    void PlayLevel(int level);
    void Play_Fun();
    void BackButton();
    Routine Loading(std::string levelName);
};

}  // namespace pd
