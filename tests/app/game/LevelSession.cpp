/*
 * Keeps one GameSession whose life matches the object's: construction configures and launches it,
 * destruction shuts it down, so a test is left with enterLevel as its only step before looking at
 * the level.
 */
#include "tests/app/game/LevelSession.h"

#include <unistd.h>

#include "app/common/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/gameplay/GameManager.h"

#include <gtest/gtest.h>

namespace pd {

LevelSession::LevelSession(const std::string& name) {
    Log::setEcho(false);
    SessionOptions options;
    // The process id keeps two runs under the same name from sharing a folder.
    options.dataFolder = ::testing::TempDir() + "policeday-" + name + "-" + std::to_string(getpid());
    options.dataRoot = POLICEDAY_SOURCE_DIR "/data";
    options.freshData = true;
    session_ = std::make_unique<GameSession>(options);
    session_->launch();
}

LevelSession::~LevelSession() { session_->shutdown(); }

void LevelSession::enterLevel(double seconds) {
    engine().scenes().loadScene("GamePlayMain");
    session_->runSeconds(seconds);
}

Engine& LevelSession::engine() { return session_->engine(); }

GameManager* LevelSession::manager() const { return GameManager::instance.get(); }

}  // namespace pd
