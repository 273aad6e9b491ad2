/*
 * Plays cutscenes in two ways: Play hands the chosen value to the scene's TimelineManager, while
 * PlayThisTimeline runs this component's own asset on a given director. SkipCutscene acts on the
 * director remembered by the second way, so it does nothing for a cutscene started through Play
 * alone.
 */
#include "game/world/cutscenes/TimelineController.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Button.h"
#include "game/world/cutscenes/TimelineManager.h"

namespace pd {

void TimelineController::Play() {
    TimelineManager* manager = TimelineManager::Instance();
    if (!manager) {
        Log::errorOnce("TimelineController.noManager",
                       std::string("No TimelineManager in the scene; cutscene ") + cutsceneName(Cutscene) +
                           " cannot play.");
        return;
    }
    manager->PlayFromTimelines(Cutscene);
}

void TimelineController::PlayThisTimeline(Ref<PlayableDirector> director) {
    if (!director || !OverideThisTimeline) return;
    director->play(*OverideThisTimeline);
    // Stored before the button check, so SkipCutscene still works when called without a button.
    playableDirector = director;
    if (!SkipButton) {
        Log::error("NoSkipButtton");
        return;
    }
    // Clearing first keeps repeated plays from stacking handlers; it also drops those that others
    // put on this button.
    SkipButton->onClick.removeAllListeners();
    SkipButton->onClick.addListener(*this, &TimelineController::SkipCutscene);
}

PlayableDirector* TimelineController::lastDirector() const { return playableDirector.get(); }

void TimelineController::SkipCutscene() {
    if (!playableDirector) return;
    // The single-precision 0.2 widened, as the scene data was tuned with.
    const double lead = static_cast<double>(0.2f);
    // Jumps close to the end: a 10 s timeline goes to about 9.8 s, and one shorter than the lead
    // goes to 0.
    playableDirector->setTime(std::max(0.0, playableDirector->duration() - lead));
}

PD_REFLECT(TimelineController) {
    r.field("Cutscene", &TimelineController::Cutscene)
        .field("OverideThisTimeline", &TimelineController::OverideThisTimeline)
        .field("SkipButton", &TimelineController::SkipButton)
        .method("Play", &TimelineController::Play)
        .method("PlayThisTimeline", &TimelineController::PlayThisTimeline)
        .method("SkipCutscene", &TimelineController::SkipCutscene);
}

}  // namespace pd
