#pragma once
// The request form for cutscenes: a caller writes the cutscene it wants into
// `Cutscene` and calls Play() in the same frame. It can also play an asset of
// its own on a given timeline player (PlayThisTimeline), for scene events.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/world/cutscenes/Cutscene.h"

namespace pd {

class Button;
class PlayableDirector;
class TimelineAsset;

class TimelineController : public Component {
public:
    // The field shares its type's name, so the type is spelled pd::Cutscene here.
    pd::Cutscene Cutscene = pd::Cutscene::EnterCar1;
    Ref<TimelineAsset> OverideThisTimeline;
    Ref<Button> SkipButton;

    // Plays `Cutscene` through the scene's TimelineManager.
    void Play();
    void PlayThisTimeline(Ref<PlayableDirector> director);
    void SkipCutscene();

    PlayableDirector* lastDirector() const;

private:
    Ref<PlayableDirector> playableDirector;
};

}  // namespace pd
