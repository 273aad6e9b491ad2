#include "game/screens/CharacterCustomization.h"

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"
#include "game/ads/AddsCalling.h"
#include "game/state/SceneNames.h"
#include "game/state/ScreenFlow.h"

namespace pd {

void CharacterCustomization::start() { applyStoredVolume(); }

void CharacterCustomization::PlayGame() {
    if (loading) loading->setActive(true);
    AddsCalling::Show_Ads();
    invoke(&CharacterCustomization::now, 2.5f);
}

void CharacterCustomization::now() { startRoutine(Loading(scenes::kLevelSelection)); }

void CharacterCustomization::BackButton() {
    if (loading) loading->setActive(true);
    startRoutine(Loading(scenes::kModeSelection));
}

Routine CharacterCustomization::Loading(std::string levelName) {
    co_await loadInBackground(levelName, LoadingText, " %");
}

PD_REFLECT(CharacterCustomization) {
    r.field("loading", &CharacterCustomization::loading)
        .field("LoadingText", &CharacterCustomization::LoadingText)
        .method("PlayGame", &CharacterCustomization::PlayGame)
        .method("BackButton", &CharacterCustomization::BackButton)
        .method("now", &CharacterCustomization::now);
}

}  // namespace pd
