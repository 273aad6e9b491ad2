#include "game/screens/ModeSelection.h"

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/store/ProgressStore.h"
#include "game/analytics/GoogleAnalytics.h"
#include "game/state/SceneNames.h"
#include "game/state/ScreenFlow.h"

namespace pd {

void ModeSelection::start() { applyStoredVolume(); }

void ModeSelection::LoadSummer() {
    Engine::current().store().setString("Mode", "Summer");
    startRoutine(Loading(scenes::kCharacterCustomization));
}

void ModeSelection::LoadWinter() {
    Engine::current().store().setString("Mode", "Winter");
    startRoutine(Loading(scenes::kCharacterCustomization));
}

void ModeSelection::Back() { startRoutine(Loading(scenes::kMainMenu)); }

Routine ModeSelection::Loading(std::string levelName) {
    if (loading) loading->setActive(true);
    co_await wait(1.5);
    co_await loadInBackground(levelName, LoadingText, "%", loadingSlider);
}

PD_REFLECT(ModeSelection) {
    r.field("loading", &ModeSelection::loading)
        .field("LoadingText", &ModeSelection::LoadingText)
        .field("loadingSlider", &ModeSelection::loadingSlider)
        .method("LoadSummer", &ModeSelection::LoadSummer)
        .method("LoadWinter", &ModeSelection::LoadWinter)
        .method("Back", &ModeSelection::Back);
}

}  // namespace pd
