// The game on a disk that fills up while it runs: the player is told once,
// the progress waits in memory, and it reaches the file once there is room.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "app/common/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "tests/engine/store/FaultyDisk.h"

namespace pd {
namespace {

std::vector<std::string> popupMessages(Engine& engine) {
    std::vector<std::string> messages;
    for (const auto& root : engine.scenes().persistentScene().roots()) {
        if (root->isDestroyed() || root->name() != "NativePopup") continue;
        GameObject* message = root->findChild("Window")->findChild("Message");
        messages.push_back(message->getComponent<Text>()->text);
    }
    return messages;
}

TEST(DiskFullSession, ThePlayerIsToldOnceAndNothingIsLostOnceThereIsRoom) {
    const std::string folder = ::testing::TempDir() + "policeday-diskfull-" + std::to_string(::getpid());
    std::filesystem::remove_all(folder);
    SessionOptions options;
    options.dataFolder = folder;
    options.dataRoot = POLICEDAY_SOURCE_DIR "/data";
    Log::setEcho(false);
    {
        testing_store::FaultyDisk disk(folder);
        GameSession session(options);
        session.launch();
        session.runFrames(3);
        // The space the store keeps in reserve is already spent.
        std::filesystem::remove(folder + "/progress.db-reserve");
        disk.fillUp();
        for (int win = 1; win <= 5; ++win) {
            session.engine().store().setInt("Cash", 300 * win);
            session.runFrames(2);
        }
        const std::vector<std::string> shown = popupMessages(session.engine());
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_NE(shown[0].find("cannot be saved while the device storage is full"), std::string::npos) << shown[0];
        EXPECT_TRUE(session.engine().store().hasPendingChanges());

        // Retried once a second while the disk is full, not every frame.
        disk.setQuota(-1);
        session.runFrames(1);
        EXPECT_TRUE(session.engine().store().hasPendingChanges());
        std::this_thread::sleep_for(std::chrono::milliseconds(1100));
        session.runFrames(1);
        EXPECT_FALSE(session.engine().store().hasPendingChanges());
    }
    Log::setEcho(true);
    ProgressStore reopened;
    ASSERT_TRUE(reopened.open(folder));
    EXPECT_EQ(reopened.getInt("Cash"), 1500);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pd
