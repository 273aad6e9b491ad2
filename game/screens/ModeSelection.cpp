/*
 * Stores the chosen season under "Mode" and moves on to the wardrobe, or goes back to the main
 * menu. The second episode's lock depends on the stored "UnlockEpisodeTwo": start reads it and
 * UnlockEpisodeTwo writes it, and both use showUnlocked so that the button looks the same either
 * way. Every scene change runs through Loading.
 */
#include "game/screens/ModeSelection.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Button.h"
#include "game/ads/AddsCalling.h"
#include "game/analytics/GoogleAnalytics.h"
#include "game/state/SceneNames.h"
#include "game/state/ScreenFlow.h"

namespace pd {

Ref<ModeSelection> ModeSelection::instance;

void ModeSelection::start() {
    instance = this;
    applyStoredVolume();
    if (Engine::current().store().getInt("UnlockEpisodeTwo") == 1) showUnlocked();
    logScreenView("Mod Selection");
}

// Changes only what is on screen; the caller answers for the stored flag. A missing component or
// child is skipped on its own, so the remaining parts are still unlocked.
void ModeSelection::showUnlocked() {
    if (!episode2Btn) {
        Log::error("ModeSelection: episode2Btn is not set; the second episode cannot be shown unlocked.");
        return;
    }
    if (auto* button = episode2Btn->getComponent<Button>()) button->interactable = true;
    if (GameObject* badge = episode2Btn->child(2)) badge->setActive(false);
    if (GameObject* second = episode2Btn->child(3))
        if (auto* button = second->getComponent<Button>()) button->interactable = true;
}

void ModeSelection::LoadSummer() {
    // Stored before the routine starts, so the season is already set when the wardrobe scene comes
    // up. Both seasons lead to that same scene and differ only in this value.
    Engine::current().store().setString("Mode", "Summer");
    startRoutine(Loading(scenes::kCharacterCustomization));
}

void ModeSelection::LoadWinter() {
    Engine::current().store().setString("Mode", "Winter");
    startRoutine(Loading(scenes::kCharacterCustomization));
}

void ModeSelection::Back() { startRoutine(Loading(scenes::kMainMenu)); }

void ModeSelection::Rate() { AddsCalling::Show_Rating(); }

// The unlock is granted before the video, whether or not it is watched.
void ModeSelection::UnlockEpisodeTwo() {
    Engine::current().store().setInt("UnlockEpisodeTwo", 1);
    showUnlocked();
    AddsCalling::Show_Rewarded_Ads();
}

Routine ModeSelection::Loading(std::string levelName) {
    // Shown here rather than in the callers, so each way out gets the panel during the 1.5 s wait
    // as well. After that, a load progress of 0.45 puts the slider at 0.5 and the text at "50%".
    if (loading) loading->setActive(true);
    co_await wait(1.5);
    co_await loadInBackground(levelName, LoadingText, "%", loadingSlider);
}

PD_REFLECT(ModeSelection) {
    r.field("loading", &ModeSelection::loading)
        .field("episode2Btn", &ModeSelection::episode2Btn)
        .field("loadingSlider", &ModeSelection::loadingSlider)
        .field("LoadingText", &ModeSelection::LoadingText)
        .method("LoadSummer", &ModeSelection::LoadSummer)
        .method("LoadWinter", &ModeSelection::LoadWinter)
        .method("Back", &ModeSelection::Back)
        .method("Rate", &ModeSelection::Rate)
        .method("UnlockEpisodeTwo", &ModeSelection::UnlockEpisodeTwo);
}

}  // namespace pd
