#pragma once
// The season choice: summer or winter, then the wardrobe shop. The second
// episode's button stays locked until a rewarded video unlocks it.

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
    static Ref<ModeSelection> instance;

    Ref<GameObject> loading;
    // Carries a button; child 2 is the lock badge, child 3 a second button.
    Ref<GameObject> episode2Btn;
    Ref<Slider> loadingSlider;
    Ref<Text> LoadingText;
    std::shared_ptr<AsyncLoad> asynLoading;

    void start() override;
    void LoadSummer();
    void LoadWinter();
    void Back();
    void Rate();
    void UnlockEpisodeTwo();
    Routine Loading(std::string levelName);

private:
    void showUnlocked();
};

}  // namespace pd
