// The game as a process: what survives a kill, and what a damaged store
// file does to the next launch.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "app/common/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/ProgressStore.h"
#include "game/ads/AdmobScript.h"
#include "game/screens/PopupView.h"
#include "game/world/cameras/CursorState.h"

namespace pd {
namespace {

// The process id keeps test processes that run side by side out of each other's folders, and a
// leftover from an earlier run with the same id is removed first. The folder is not created here,
// so a test that writes into it before the launch has to create it itself.
std::string freshFolder(const std::string& name) {
    std::string folder = ::testing::TempDir() + "policeday-session-" + name + "-" + std::to_string(getpid());
    std::filesystem::remove_all(folder);
    return folder;
}

SessionOptions optionsFor(const std::string& folder) {
    SessionOptions options;
    options.dataFolder = folder;
    options.dataRoot = POLICEDAY_SOURCE_DIR "/data";
    return options;
}

// What one run leaves in static state: a locked cursor, the no-internet
// message already shown, an app-open ad still on screen when it ended.
TEST(GameSession, ALaunchStartsFromTheStaticStateOfAFreshProcess) {
    std::string folder = freshFolder("fresh");
    GameSession session(optionsFor(folder));
    session.launch();
    CursorState::lockState = CursorLockMode::Locked;
    CursorState::visible = false;
    PopupView::internet = false;
    AdmobScript::isShowingAd = true;
    // A second launch on the same session stands in for a new process: statics outlive a run
    // within one process, so launch itself has to put back all four values set above.
    session.launch();
    EXPECT_EQ(CursorState::lockState, CursorLockMode::None);
    EXPECT_TRUE(CursorState::visible);
    EXPECT_TRUE(PopupView::internet);
    EXPECT_FALSE(AdmobScript::isShowingAd);
    session.shutdown();
    std::filesystem::remove_all(folder);
}

TEST(GameSession, AKeyWrittenInAFrameSurvivesSigkillRightAfterIt) {
    std::string folder = freshFolder("kill");
    // The child reports over this pipe that its second frame is over. The parent blocks in read
    // until the byte comes, so the kill cannot land before the commit.
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child has to end in this block, by _exit or by the signal. If it fell through, two
    // processes would go on to run the remaining tests.
    if (child == 0) {
        close(ready[0]);
        Log::setEcho(false);
        GameSession session(optionsFor(folder));
        session.launch();
        session.frame();
        session.engine().store().setInt("Cash", 4321);
        session.frame();  // the end of this frame commits
        char done = 1;
        if (write(ready[1], &done, 1) != 1) _exit(3);
        for (;;) pause();
    }
    // The parent's copy of the write end has to go before the read. With it open, a child that
    // died early would leave the read waiting for ever instead of returning 0 at end of file.
    close(ready[1]);
    char done = 0;
    ASSERT_EQ(read(ready[0], &done, 1), 1);
    close(ready[0]);
    // SIGKILL cannot be caught, so no destructor and no shutdown runs in the child. What the next
    // session finds was saved by the frame alone.
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    // Waiting reaps the child, so it is truly gone before the next session opens the same folder.
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);

    GameSession next(optionsFor(folder));
    next.launch();
    EXPECT_TRUE(next.engine().store().hasKey("Cash"));
    EXPECT_EQ(next.engine().store().getInt("Cash"), 4321);
    next.shutdown();
    std::filesystem::remove_all(folder);
}

TEST(GameSession, AGarbageStoreIsMovedAsideAndTheGameStartsFresh) {
    std::string folder = freshFolder("garbage");
    std::filesystem::create_directories(folder);
    const std::string garbage(4096, '\x5a');
    std::ofstream(folder + "/progress.db", std::ios::binary) << garbage;

    // The log is shared by the whole process, so the searches below look only at lines added after
    // this count.
    std::size_t before = Log::lineCount();
    auto session = std::make_unique<GameSession>(optionsFor(folder));
    session->launch();
    session->runSeconds(0.5);
    EXPECT_EQ(session->engine().scenes().activeScene()->name(), "Splash");
    EXPECT_EQ(session->engine().store().getInt("Cash"), 0);
    EXPECT_TRUE(Log::containsSince("was unusable", before));

    // The old bytes are still there under the name the log gave.
    std::string moved;
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test: the new progress.db is passed over.
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().filename().string().rfind("progress.db.corrupt-", 0) == 0) moved = entry.path().string();
    ASSERT_FALSE(moved.empty());
    EXPECT_TRUE(Log::containsSince(moved, before));
    std::ifstream in(moved, std::ios::binary);
    std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, garbage);

    // No frame follows this write, so the value has to reach the file while the session is being
    // destroyed.
    session->engine().store().setInt("Cash", 5);
    session.reset();  // the folder is this session's until it goes
    GameSession again(optionsFor(folder));
    again.launch();
    EXPECT_EQ(again.engine().store().getInt("Cash"), 5) << "the fresh store is a working one";
    again.shutdown();
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pd
