#pragma once
// The wardrobe shop between the season choice and the level selection.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Text.h"

namespace pd {

class CharacterCustomization : public Component {
public:
    Ref<GameObject> loading;
    Ref<Text> LoadingText;
    std::shared_ptr<AsyncLoad> asynLoading;

    void start() override;
    void PlayGame();
    void BackButton();
    void now();
    Routine Loading(std::string levelName);
};

}  // namespace pd
