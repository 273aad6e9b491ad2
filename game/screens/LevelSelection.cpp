/*
 * Runs the mission choice on two stored numbers: "UnlockedLevel", the highest open index counted
 * from 0, and "CurentLevel", the mission to play. At start the buttons up to the first number
 * become usable and the badge ends up on the one after it; UnlockLevelOnWatch moves that border
 * while the screen is up. PlayLevel writes the second number. Each way out to another scene shows
 * the loading panel and hands a scene name to the Loading coroutine.
 */
#include "game/screens/LevelSelection.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/store/ProgressStore.h"
#include "game/ads/AddsCalling.h"
#include "game/analytics/GoogleAnalytics.h"
#include "game/state/CashBalance.h"
#include "game/state/SceneNames.h"
#include "game/state/ScreenFlow.h"

namespace pd {

Ref<LevelSelection> LevelSelection::instance;

// Gives null for an index outside the list as well as for an empty slot, so callers may ask for
// the level after the last one.
Button* LevelSelection::levelButton(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= LvlBtns.size()) return nullptr;
    return LvlBtns[static_cast<std::size_t>(index)].get();
}

void LevelSelection::showBadge(int index, bool shown) const {
    if (Button* button = levelButton(index))
        if (GameObject* badge = button->gameObject().child(2)) badge->setActive(shown);
}

void LevelSelection::start() {
    instance = this;
    unlockLevelNum = Engine::current().store().getInt("UnlockedLevel");
    if (unlockLevelNum < 0) {
        // The first level is always open, whatever a hand-edited store says.
        Log::error("Stored \"UnlockedLevel\" " + std::to_string(unlockLevelNum) + " is negative; using 0.");
        unlockLevelNum = 0;
    }
    Log::info("Unlock Level no : " + std::to_string(unlockLevelNum));
    // The badge moves along with the loop: with 2 stored and five buttons, passes 0, 1 and 2 each
    // clear their own badge and set the next, leaving badge 3 on. A stored number beyond the list
    // ends at the break.
    for (int i = 0; i <= unlockLevelNum; ++i) {
        Button* button = levelButton(i);
        if (!button) break;
        button->interactable = true;
        showBadge(i, false);
        showBadge(i + 1, true);
    }
    applyStoredVolume();
    logScreenView("Level Selection");
}

// The level opens before the video, whether or not it is watched.
void LevelSelection::UnlockLevelOnWatch(int a) {
    Engine::current().store().setInt("UnlockedLevel", a);
    if (Button* button = levelButton(a)) button->interactable = true;
    showBadge(a, false);
    // Without this check an index of -1, which has no button, would still light the badge of level
    // 0.
    if (levelButton(a)) showBadge(a + 1, true);
    AddsCalling::Show_Rewarded_Ads();
}

void LevelSelection::PlayLevel(int lvl) {
    ProgressStore& store = Engine::current().store();
    store.setInt("CurentLevel", lvl);
    store.save();
    if (loading) loading->setActive(true);
    startRoutine(Loading(scenes::kGamePlayMain));
}

// Leaves "CurentLevel" untouched, so the mission stored last stays the chosen one.
void LevelSelection::Play_Fun() {
    if (loading) loading->setActive(true);
    startRoutine(Loading(scenes::kGamePlayMain));
}

void LevelSelection::BackButton() {
    if (loading) loading->setActive(true);
    startRoutine(Loading(scenes::kCharacterCustomization));
}

void LevelSelection::FreeCash_Fun() {
    int cash = addToCash(300);
    if (CashText) CashText->text = std::to_string(cash);
}

void LevelSelection::RateUs() { AddsCalling::Show_Rating(); }

// The name is taken by value so that the coroutine owns a copy across its suspensions; a reference
// to a temporary would dangle.
Routine LevelSelection::Loading(std::string levelName) {
    co_await loadInBackground(levelName, LoadingText, " %");
}

PD_REFLECT(LevelSelection) {
    r.field("LvlBtns", &LevelSelection::LvlBtns)
        .property("unlockLevelNum", &LevelSelection::unlockedAtStart)
        .field("loading", &LevelSelection::loading)
        .field("LoadingText", &LevelSelection::LoadingText)
        .field("CashText", &LevelSelection::CashText)
        .field("description", &LevelSelection::description)
        .field("tasks", &LevelSelection::tasks)
        .field("levels", &LevelSelection::levels)
        .field("PlayBtn", &LevelSelection::PlayBtn)
        .field("LvlImgs", &LevelSelection::LvlImgs)
        .method("UnlockLevelOnWatch", &LevelSelection::UnlockLevelOnWatch)
        .method("PlayLevel", &LevelSelection::PlayLevel)
        .method("Play_Fun", &LevelSelection::Play_Fun)
        .method("BackButton", &LevelSelection::BackButton)
        .method("FreeCash_Fun", &LevelSelection::FreeCash_Fun)
        .method("RateUs", &LevelSelection::RateUs);
}

}  // namespace pd
