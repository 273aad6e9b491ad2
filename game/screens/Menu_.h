#pragma once
// The main menu: the first interactive screen; play leads to the season choice.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace pd {

class Menu_ : public Component {
public:
    Ref<GameObject> loading;
    Ref<Text> LoadingText;
    std::shared_ptr<AsyncLoad> asynLoading;

    void start() override;
    void Play();
    void PlayAudio();
    Routine Loading(std::string levelName);
};

}  // namespace pd
