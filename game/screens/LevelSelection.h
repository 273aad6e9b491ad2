#pragma once
// The level selection: every unlocked level is playable, the first locked
// one offers itself for a rewarded video, and a level button stores the
// level and starts play.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace pd {

class LevelSelection : public Component {
public:
    static Ref<LevelSelection> instance;

    // In level order; child 2 of each is its unlock badge.
    std::vector<Ref<Button>> LvlBtns;
    Ref<GameObject> loading;
    Ref<Text> LoadingText;
    Ref<Text> CashText;
    // Shown by the scene only; the code does not read them.
    Ref<Text> description;
    std::vector<std::string> tasks;
    Ref<GameObject> levels;
    Ref<GameObject> PlayBtn;
    Ref<GameObject> LvlImgs;
    std::shared_ptr<AsyncLoad> asynLoading;

    void start() override;
    void UnlockLevelOnWatch(int a);
    void PlayLevel(int lvl);
    void Play_Fun();
    void BackButton();
    void FreeCash_Fun();
    void RateUs();
    Routine Loading(std::string levelName);

    // The copy of "UnlockedLevel" taken at start-up.
    int unlockedAtStart() const { return unlockLevelNum; }

private:
    Button* levelButton(int index) const;
    void showBadge(int index, bool shown) const;

    int unlockLevelNum = 0;
};

}  // namespace pd
