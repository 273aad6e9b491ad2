/*
 * Checks that the engine commits pending store changes at the end of a frame, on pause, on focus
 * loss and on quit, then reopens the folder with a second store to see that the values were kept.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/store/ProgressStore.h"

namespace pd {
namespace {

TEST(StoreCommitPolicy, TheEngineCommitsAtFrameEndPauseFocusLossAndQuit) {
    // The process id keeps test processes that run side by side out of each other's folder.
    std::string folder = ::testing::TempDir() + "policeday-commit-" + std::to_string(getpid());
    std::filesystem::remove_all(folder);
    Engine engine;
    ProgressStore& store = engine.store();
    ASSERT_TRUE(store.open(folder));

    store.setInt("A", 1);
    EXPECT_EQ(store.getInt("A"), 1) << "writes are visible at once";
    engine.step(1.0 / 60);
    EXPECT_FALSE(store.hasPendingChanges());
    // Writing the value already stored must not mark the store as changed.
    store.setInt("A", 1);
    EXPECT_FALSE(store.hasPendingChanges()) << "an unchanged value costs nothing";

    store.setInt("B", 2);
    engine.applicationPause(true);
    EXPECT_FALSE(store.hasPendingChanges());
    store.setString("C", "x");
    engine.applicationFocus(false);
    EXPECT_FALSE(store.hasPendingChanges());
    store.setInt("D", 4);
    engine.applicationQuit();
    EXPECT_FALSE(store.hasPendingChanges());
    EXPECT_TRUE(engine.platform().quitRequested);
    store.close();

    ProgressStore reread;
    ASSERT_TRUE(reread.open(folder));
    EXPECT_EQ(reread.getInt("B"), 2);
    EXPECT_EQ(reread.getString("C"), "x");
    EXPECT_EQ(reread.getInt("D"), 4);
    reread.close();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pd
