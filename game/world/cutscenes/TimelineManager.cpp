/*
 * Plays catalogue entries on one shared director and lets the skip button jump near their end. The
 * first live manager registers itself in awake, and callers reach it through Instance, which gives
 * null before that. Starting a cutscene does not switch the view: isTimeLine does that in a
 * separate call.
 */
#include "game/world/cutscenes/TimelineManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Button.h"

namespace pd {

Ref<TimelineManager> TimelineManager::registered_;

TimelineManager* TimelineManager::Instance() { return registered_.get(); }

void TimelineManager::awake() {
    // The first live manager keeps the post; one left from an unloaded scene
    // counts as absent.
    if (!registered_) registered_ = this;
}

void TimelineManager::PlayFromTimelines(pd::Cutscene cutscene) { PlayFromTimelines(static_cast<int>(cutscene)); }

void TimelineManager::PlayFromTimelines(int index) {
    // An empty catalogue must stop here, because the clamp below would get an upper bound of -1,
    // under its lower bound of 0.
    if (Custscens.empty() || !playableDirector) {
        Log::errorOnce("TimelineManager.catalogue",
                       "TimelineManager on " + gameObject().path() +
                           " has no timeline player or no cutscene assets; cutscenes cannot play.");
        return;
    }
    const int count = static_cast<int>(Custscens.size());
    // Past the end plays the last asset; a negative index (no caller makes
    // one) plays the first.
    int entry = std::clamp(index, 0, count - 1);
    TimelineAsset* asset = Custscens[static_cast<std::size_t>(entry)].get();
    // Returning before play leaves the director as it was, so a missing asset does not disturb a
    // running cutscene.
    if (!asset) {
        Log::error("TimelineManager: cutscene asset " + std::to_string(entry) + " is missing from the scene.");
        return;
    }
    playableDirector->play(*asset);
    if (SkipButton) {
        // The button keeps a single handler however many cutscenes have played.
        SkipButton->onClick.removeAllListeners();
        SkipButton->onClick.addListener(*this, &TimelineManager::SkipCutscene);
    }
}

void TimelineManager::SkipCutscene() {
    // A 30 s asset jumps to 29 s; one shorter than a second goes back to 0 and plays in full.
    if (!playableDirector) return;
    // The last second still plays, so the asset's closing switches and end
    // events happen as they would have.
    playableDirector->setTime(std::max(0.0, playableDirector->duration() - 1.0));
}

// The player and the hide list get the opposite state of the camera and the show list. Empty
// references are passed over, and objects are forced to the state whatever they were before.
void TimelineManager::isTimeLine(bool status) {
    if (Player) Player->setActive(!status);
    if (CutsceneCamera) CutsceneCamera->setActive(status);
    for (const auto& object : CutscenesHideObjects)
        if (object) object->setActive(!status);
    for (const auto& object : CutscenesShowObject)
        if (object) object->setActive(status);
}

// Puts the scene into gameplay view.
void TimelineManager::Init() { isTimeLine(false); }

// PlayFromTimelines is overloaded, so the cast picks the version that takes an index.
PD_REFLECT(TimelineManager) {
    r.field("CutsceneCamera", &TimelineManager::CutsceneCamera)
        .field("Fade", &TimelineManager::Fade)
        .field("SkipButton", &TimelineManager::SkipButton)
        .field("playableDirector", &TimelineManager::playableDirector)
        .field("Custscens", &TimelineManager::Custscens)
        .field("CurrentCutscene", &TimelineManager::CurrentCutscene)
        .field("AllCutscenesAssets", &TimelineManager::AllCutscenesAssets)
        .field("CutscenesShowObject", &TimelineManager::CutscenesShowObject)
        .field("CutscenesHideObjects", &TimelineManager::CutscenesHideObjects)
        .field("Player", &TimelineManager::Player)
        .method("PlayFromTimelines", static_cast<void (TimelineManager::*)(int)>(&TimelineManager::PlayFromTimelines))
        .method("SkipCutscene", &TimelineManager::SkipCutscene)
        .method("isTimeLine", &TimelineManager::isTimeLine)
        .method("Init", &TimelineManager::Init);
}

}  // namespace pd
