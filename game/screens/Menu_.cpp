#include "game/screens/Menu_.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "game/ads/AddsCalling.h"
#include "game/analytics/GoogleAnalytics.h"
#include "game/state/SceneNames.h"
#include "game/state/ScreenFlow.h"

namespace pd {

void Menu_::start() {
    applyStoredVolume();
    logScreenView("Main Menu");
}

void Menu_::PlayAudio() { Engine::current().audio().playOneShot("click"); }

void Menu_::Play() {
    PlayAudio();
    if (loading) loading->setActive(true);
    startRoutine(Loading(scenes::kModeSelection));
    AddsCalling::Show_Ads();
    Log::info("Play");
}

Routine Menu_::Loading(std::string levelName) {
    co_await wait(1.5);
    co_await loadInBackground(levelName, LoadingText, "  %");
}

PD_REFLECT(Menu_) {
    r.field("loading", &Menu_::loading)
        .field("LoadingText", &Menu_::LoadingText)
        .method("Play", &Menu_::Play)
        .method("PlayAudio", &Menu_::PlayAudio);
}

}  // namespace pd
