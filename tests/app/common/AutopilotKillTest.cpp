// The autopilot killed with SIGKILL at random moments, again and again on
// one data folder: after every kill the store is intact and no committed
// "Cash" or "UnlockedLevel" has gone back.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace pd {
namespace {

struct Committed {
    bool intact = false;
    std::string problem;
    long long cash = 0;
    long long unlocked = 0;
};

// Opens the store as the next launch would (replaying its WAL) and reads it.
Committed readStore(const std::string& path) {
    Committed out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        out.problem = sqlite3_errmsg(db);
        sqlite3_close(db);
        return out;
    }
    auto one = [&](const char* sql, std::string& text) {
        sqlite3_stmt* statement = nullptr;
        bool ok = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK;
        int step = ok ? sqlite3_step(statement) : SQLITE_ERROR;
        if (step == SQLITE_ROW) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            text = value ? value : "";
        }
        sqlite3_finalize(statement);
        return step == SQLITE_ROW || step == SQLITE_DONE;
    };
    std::string check, tables, cash = "0", unlocked = "0";
    if (!one("PRAGMA integrity_check", check) || check != "ok") {
        out.problem = "integrity check: " + check + " " + sqlite3_errmsg(db);
    } else if (!one("SELECT count(*) FROM sqlite_master", tables) || tables == "0") {
        // Killed between creating the file and its first commit: a fresh
        // store, as the next launch takes it (the floor check still holds).
        out.intact = tables == "0";
        if (!out.intact) out.problem = sqlite3_errmsg(db);
    } else if (!one("SELECT value FROM progress WHERE key = 'Cash'", cash) ||
               !one("SELECT value FROM progress WHERE key = 'UnlockedLevel'", unlocked)) {
        out.problem = sqlite3_errmsg(db);
    } else {
        out.intact = true;
        out.cash = std::stoll(cash);
        out.unlocked = std::stoll(unlocked);
    }
    sqlite3_close(db);
    return out;
}

pid_t startAutopilot(const std::string& folder) {
    pid_t child = ::fork();
    if (child == 0) {
        int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        std::string bin = POLICEDAY_HEADLESS_BIN, data = "--data", root = "--data-root",
                    dataRoot = POLICEDAY_SOURCE_DIR "/data", autoplay = "--autoplay";
        std::string folderArg = folder;
        char* argv[] = {bin.data(), data.data(), folderArg.data(), root.data(), dataRoot.data(), autoplay.data(),
                        nullptr};
        ::execv(argv[0], argv);
        ::_exit(127);
    }
    return child;
}

TEST(AutopilotKill, TwentyFourKillsAtRandomMomentsNeverLoseCommittedProgress) {
    const std::string folder = ::testing::TempDir() + "policeday-kill-" + std::to_string(::getpid());
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    SCOPED_TRACE("seed " + std::to_string(seed));
    // Kill moments spread over a whole run as long as it takes on this
    // machine and build, timed once on a folder of its own; runs that end
    // before their kill are checked too but do not count as kills.
    const std::string timingFolder = folder + "-timing";
    std::filesystem::create_directories(timingFolder);
    const auto started = std::chrono::steady_clock::now();
    const pid_t timed = startAutopilot(timingFolder);
    ASSERT_GT(timed, 0);
    int timedStatus = 0;
    ASSERT_EQ(::waitpid(timed, &timedStatus, 0), timed);
    ASSERT_TRUE(WIFEXITED(timedStatus) && WEXITSTATUS(timedStatus) == 0);
    const auto runMs = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    std::filesystem::remove_all(timingFolder);
    std::uniform_int_distribution<int> delayMs(1, std::max(2, static_cast<int>(runMs.count() * 9 / 10)));

    Committed floor;
    int killedMidRun = 0;
    for (int kill = 0; killedMidRun < 24 && kill < 60; ++kill) {
        const int delay = delayMs(random);
        const pid_t child = startAutopilot(folder);
        ASSERT_GT(child, 0);
        std::this_thread::sleep_for(std::chrono::milliseconds(delay));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status)) ++killedMidRun;
        else ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "kill " << kill;

        if (!std::filesystem::exists(folder + "/progress.db")) continue;  // killed before the first commit
        const Committed now = readStore(folder + "/progress.db");
        ASSERT_TRUE(now.intact) << "kill " << kill << " after " << delay << " ms: " << now.problem;
        EXPECT_GE(now.cash, floor.cash) << "kill " << kill << " after " << delay << " ms";
        EXPECT_GE(now.unlocked, floor.unlocked) << "kill " << kill << " after " << delay << " ms";
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
                << "the store was moved aside after kill " << kill;
        floor = now;
    }
    EXPECT_EQ(killedMidRun, 24);
    EXPECT_GT(floor.cash, 0) << "the runs got far enough to earn something";
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace pd
