#include "game/screens/LevelSelection.h"

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/store/ProgressStore.h"
#include "game/state/SceneNames.h"
#include "game/state/ScreenFlow.h"

namespace pd {

void LevelSelection::start() { applyStoredVolume(); }

void LevelSelection::PlayLevel(int level) {
    ProgressStore& store = Engine::current().store();
    store.setInt("CurentLevel", level);
    store.save();
    if (loading) loading->setActive(true);
    startRoutine(Loading(scenes::kGamePlayMain));
}

void LevelSelection::Play_Fun() {
    if (loading) loading->setActive(true);
    startRoutine(Loading(scenes::kGamePlayMain));
}

void LevelSelection::BackButton() {
    if (loading) loading->setActive(true);
    startRoutine(Loading(scenes::kCharacterCustomization));
}

Routine LevelSelection::Loading(std::string levelName) {
    co_await loadInBackground(levelName, LoadingText, " %");
}

PD_REFLECT(LevelSelection) {
    r.field("loading", &LevelSelection::loading)
        .field("LoadingText", &LevelSelection::LoadingText)
        .method("PlayLevel", &LevelSelection::PlayLevel)
        .method("Play_Fun", &LevelSelection::Play_Fun)
        .method("BackButton", &LevelSelection::BackButton);
}

}  // namespace pd
