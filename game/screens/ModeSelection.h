#pragma once
// The season choice: summer or winter, then the wardrobe shop.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace pd {

class ModeSelection : public Component {
public:
    Ref<GameObject> loading;
    Ref<Text> LoadingText;
    Ref<Slider> loadingSlider;
    std::shared_ptr<AsyncLoad> asynLoading;

    void start() override;
    void LoadSummer();
    void LoadWinter();
    void Back();
    Routine Loading(std::string levelName);
};

}  // namespace pd
