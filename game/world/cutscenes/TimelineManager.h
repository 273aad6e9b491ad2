#pragma once
// Owns the scene's timeline player and the catalogue of cutscene assets
// (entry i is the asset of Cutscene value i), wires the skip button to the
// running cutscene and switches the scene between cutscene and gameplay view.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/world/cutscenes/Cutscene.h"

namespace pd {

class Button;
class PlayableDirector;
class TimelineAsset;

class TimelineManager : public Component {
public:
    // The registered manager of the current scene (the first live one wins).
    static TimelineManager* Instance();

    Ref<GameObject> CutsceneCamera;
    Ref<GameObject> Fade;
    Ref<Button> SkipButton;
    Ref<PlayableDirector> playableDirector;
    std::vector<Ref<TimelineAsset>> Custscens;
    pd::Cutscene CurrentCutscene = pd::Cutscene::EnterCar1;
    Ref<GameObject> AllCutscenesAssets;
    std::vector<Ref<GameObject>> CutscenesShowObject;
    std::vector<Ref<GameObject>> CutscenesHideObjects;
    Ref<GameObject> Player;

    void awake() override;

    void PlayFromTimelines(pd::Cutscene cutscene);
    void PlayFromTimelines(int index);
    void SkipCutscene();
    void isTimeLine(bool status);
    void Init();

private:
    static Ref<TimelineManager> registered_;
};

}  // namespace pd
