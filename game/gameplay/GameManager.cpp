#include "game/gameplay/GameManager.h"

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/store/ProgressStore.h"
#include "game/analytics/GoogleAnalytics.h"
#include "game/state/SceneNames.h"
#include "game/state/ScreenFlow.h"

namespace pd {

Ref<GameManager> GameManager::instance;

void GameManager::awake() {
    instance = this;
    currentLevel = Engine::current().store().getInt("CurentLevel");
}

void GameManager::start() {
    applyStoredVolume();
    logScreenView("GamePlay level : " + std::to_string(currentLevel));
}

void GameManager::update() {}

void GameManager::Restart() {
    Engine::current().time().setTimeScale(1.0f);
    startRoutine(Loading(scenes::kGamePlayMain));
}

void GameManager::Menu() {
    Engine& e = Engine::current();
    e.time().setTimeScale(1.0f);
    e.audio().setListenerVolume(1.0f);
    if (loading) loading->setActive(true);
    startRoutine(Loading(scenes::kMainMenu));
}

void GameManager::SkipYes() {
    ProgressStore& store = Engine::current().store();
    int level = store.getInt("CurentLevel");
    store.setInt("CurentLevel", level < 9 ? level + 1 : Engine::current().random().range(1, 8));
    if (loading) loading->setActive(true);
    Engine::current().scenes().loadScene(Engine::current().scenes().activeScene()->name());
}

Routine GameManager::Loading(std::string levelName) {
    Engine& e = Engine::current();
    e.time().setTimeScale(1.0f);
    if (loading) loading->setActive(true);
    co_await wait(2.5);
    e.time().setTimeScale(1.0f);
    e.audio().setListenerVolume(1.0f);
    e.scenes().loadScene(levelName);
}

PD_REFLECT(GameManager) {
    r.field("currentLevel", &GameManager::currentLevel)
        .field("loading", &GameManager::loading)
        .method("Restart", &GameManager::Restart)
        .method("Menu", &GameManager::Menu)
        .method("SkipYes", &GameManager::SkipYes);
}

}  // namespace pd
