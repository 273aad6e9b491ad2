// Every key of the level's buttons names a button the level really has: a
// renamed button would leave its key dead without a word.

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "app/common/GameSession.h"
#include "app/common/ObjectPath.h"
#include "app/game/ButtonKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"

namespace pd {
namespace {

TEST(ButtonKeys, EveryKeyedButtonIsInTheLevelAndShowsItsFirstKey) {
    Log::setEcho(false);
    SessionOptions options;
    options.dataFolder = ::testing::TempDir() + "policeday-keys-" + std::to_string(getpid());
    options.dataRoot = POLICEDAY_SOURCE_DIR "/data";
    options.freshData = true;
    GameSession session(options);
    session.launch();
    Engine& engine = session.engine();
    engine.scenes().loadScene("GamePlayMain");
    session.runSeconds(0.5);
    for (const ButtonKey& key : buttonKeys()) {
        SCOPED_TRACE(key.path);
        PathResult found = resolveObjectPath(engine, key.path);
        ASSERT_NE(found.object, nullptr) << found.error;
        EXPECT_NE(found.object->getComponent<Button>(), nullptr);
        ASSERT_NE(keyCapFor(key.path), nullptr);
    }
    EXPECT_STREQ(keyCapFor("/Canvas/PauseButton"), "P") << "the first key that serves it";
    EXPECT_EQ(keyCapFor("/Canvas/MenuButton"), nullptr) << "leaving the level takes a deliberate click";
    session.shutdown();
}

}  // namespace
}  // namespace pd
