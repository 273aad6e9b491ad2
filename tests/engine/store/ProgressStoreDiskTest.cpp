// The store on a disk that fills up or can only be read, and the ranges
// that keep a hand-edited value from locking a player out.

#include "engine/store/ProgressStore.h"

#include "engine/core/Log.h"
#include "tests/engine/store/FaultyDisk.h"
#include "tests/engine/store/StoreTestHelpers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <set>

namespace pd {
namespace {

using namespace testing_store;

std::set<std::string> listing(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) names.insert(item.path().filename().string());
    return names;
}

class ProgressStoreDiskTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        mark_ = Log::lineCount();
    }
    void TearDown() override { Log::setEcho(true); }
    std::vector<std::string> logSince(const std::string& text) const { return logLinesSince(mark_, text); }

    TempFolder folder_;
    std::size_t mark_ = 0;
};

TEST_F(ProgressStoreDiskTest, AFullDiskKeepsEveryWriteTellsThePlayerOnceAndSavesWhenThereIsRoom) {
    int told = 0;
    {
        FaultyDisk disk(folder_.path());
        ProgressStore store;
        store.setDiskFullListener([&told] { ++told; });
        ASSERT_TRUE(store.open(folder_.path()));
        store.setInt("Cash", 8100);
        store.commitPending();

        // The first full-disk commit still lands, on the space kept in reserve.
        disk.fillUp();
        store.setInt("Cash", 8100);
        store.setString("PlayerName", std::string(8 * 1024, 'p'));
        store.commitPending();
        EXPECT_FALSE(store.hasPendingChanges());
        EXPECT_EQ(logSince("the space kept in reserve").size(), 1u);
        EXPECT_FALSE(fs::exists(folder_.db() + "-reserve"));

        disk.fillUp();
        for (int mission = 1; mission <= 14; ++mission) {  // a frame's commit after each win
            store.setInt("Cash", 8100 + 300 * mission);
            store.commitPending();
        }
        EXPECT_GT(disk.refusedWrites(), 0);
        EXPECT_TRUE(store.hasPendingChanges());
        EXPECT_EQ(store.getInt("Cash"), 12300);
        EXPECT_EQ(told, 1);
        EXPECT_EQ(logSince("could not commit").size(), 1u);

        // Room again by the time the game closes: nothing is dropped, and the
        // reserve is back for the next time.
        disk.setQuota(-1);
        store.close();
        EXPECT_TRUE(logSince("could not be written").empty());
        EXPECT_EQ(fs::file_size(folder_.db() + "-reserve"), 256u * 1024u);
    }
    ProgressStore reopened;
    ASSERT_TRUE(reopened.open(folder_.path()));
    EXPECT_EQ(reopened.getInt("Cash"), 12300);
}

// A mount namespace of the test's own, with a small tmpfs over `folder`;
// false where the machine allows neither (no privileges, no user namespaces).
bool mountSmallDisk(const std::string& folder) {
    if (::unshare(CLONE_NEWNS) != 0) {
        const std::string uid = "0 " + std::to_string(::getuid()) + " 1";
        const std::string gid = "0 " + std::to_string(::getgid()) + " 1";
        if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
        auto put = [](const char* path, const std::string& text) {
            int fd = ::open(path, O_WRONLY);
            bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
            if (fd >= 0) ::close(fd);
            return ok;
        };
        put("/proc/self/setgroups", "deny");
        if (!put("/proc/self/uid_map", uid) || !put("/proc/self/gid_map", gid)) return false;
    }
    if (::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return false;
    return ::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=2m") == 0;
}

// Fills the disk with one file; its removal gives the room back.
void fillDisk(const std::string& path) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const std::string block(4096, 'f');
    while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
    }
    if (fd >= 0) ::close(fd);
}

// The full-disk case on a real filesystem, where this machine allows one:
// progress waits in memory while the tmpfs is full and lands once it is not,
// during the game or only at its close. Runs in a child with its own mounts.
TEST_F(ProgressStoreDiskTest, OnASmallTmpfsProgressWaitsForRoomAndLandsWhenThereIsSome) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!mountSmallDisk(folder_.path())) ::_exit(77);
        const std::string filler = folder_.path() + "/filler";
        int told = 0;
        {
            ProgressStore store;
            store.setDiskFullListener([&told] { ++told; });
            if (!store.open(folder_.path())) ::_exit(10);
            store.setInt("Cash", 8100);
            store.commitPending();
            fillDisk(filler);
            for (int mission = 1; mission <= 14; ++mission) {
                store.setString("Note", std::string(16 * 1024, static_cast<char>('a' + mission)));
                store.setInt("Cash", 8100 + 300 * mission);
                store.commitPending();
            }
            if (!store.hasPendingChanges() || store.getInt("Cash") != 12300) ::_exit(11);
            if (told != 1) ::_exit(12);
            ::unlink(filler.c_str());  // room again during the game
            store.commitPending();
            if (store.hasPendingChanges()) ::_exit(13);

            // The game's own WAL takes the last free space: frame after frame
            // rewrites the same rows until the disk is full, and the WAL's
            // space must come back for the commits to go on.
            fillDisk(filler);
            ::truncate(filler.c_str(), static_cast<off_t>(std::filesystem::file_size(filler)) - 160 * 1024);
            for (int frame = 0; frame < 60; ++frame) {
                store.setString("Note", std::string(16 * 1024, static_cast<char>('A' + frame % 26)));
                store.setInt("Cash", 12300 + frame);
                store.commitPending();
            }
            if (store.hasPendingChanges()) ::_exit(16);
            if (store.getInt("Cash") != 12359) ::_exit(17);

            ::unlink(filler.c_str());
            // Full again: the first commit lands on the space kept in reserve,
            // the next one waits, and the room comes only as the game closes.
            fillDisk(filler);
            store.setString("Note", std::string(64 * 1024, 'y'));
            store.setInt("Cash", 12600);
            store.commitPending();
            if (store.hasPendingChanges()) ::_exit(14);
            fillDisk(filler + "2");
            store.setString("Note", std::string(64 * 1024, 'z'));
            store.setInt("Cash", 12900);
            store.commitPending();
            if (!store.hasPendingChanges()) ::_exit(18);
            ::unlink(filler.c_str());
            ::unlink((filler + "2").c_str());
        }
        ProgressStore reopened;
        if (!reopened.open(folder_.path()) || reopened.getInt("Cash") != 12900 ||
            reopened.getString("Note") != std::string(64 * 1024, 'z'))
            ::_exit(15);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
    if (WEXITSTATUS(status) == 77) GTEST_SKIP() << "no way to mount a tmpfs here; the injected full disk covers it";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "see the step numbers in the child";
}

TEST_F(ProgressStoreDiskTest, TheWalGivesItsSpaceBackWhenTheDiskIsFull) {
    {
        // A store that has been closed before: its pages are in the file.
        ProgressStore first;
        ASSERT_TRUE(first.open(folder_.path()));
        first.setInt("Cash", 1);
    }
    FaultyDisk disk(folder_.path());
    int told = 0;
    ProgressStore store;
    store.setDiskFullListener([&told] { ++told; });
    ASSERT_TRUE(store.open(folder_.path()));
    // Frame after frame rewrites the same page: the WAL grows, the file does not.
    for (int frame = 0; frame < 200; ++frame) {
        store.setInt("Cash", frame);
        store.commitPending();
    }
    ASSERT_GT(fs::file_size(folder_.db() + "-wal"), 400u * 1024u);
    disk.setQuota(disk.used() + 16 * 1024);

    store.setString("PlayerName", std::string(64 * 1024, 'n'));
    store.commitPending();
    EXPECT_FALSE(store.hasPendingChanges()) << "the WAL's own space was enough";
    EXPECT_EQ(told, 0);
    store.close();
    disk.setQuota(-1);
    ProgressStore reopened;
    ASSERT_TRUE(reopened.open(folder_.path()));
    EXPECT_EQ(reopened.getString("PlayerName").size(), 64u * 1024u);
    EXPECT_EQ(reopened.getInt("Cash"), 199);
}

TEST_F(ProgressStoreDiskTest, ADiskTooFullToStartTheStoreOnIsToldToo) {
    FaultyDisk disk(folder_.path());
    disk.fillUp();
    int told = 0;
    ProgressStore store;
    store.setDiskFullListener([&told] { ++told; });
    EXPECT_FALSE(store.open(folder_.path()));
    EXPECT_EQ(told, 1);
    store.setInt("Cash", 300);
    EXPECT_EQ(store.getInt("Cash"), 300) << "the run goes on in memory";
}

TEST_F(ProgressStoreDiskTest, AReadOnlyStoreShowsItsProgressAndWritesNothing) {
    {
        ProgressStore store;
        ASSERT_TRUE(store.open(folder_.path()));
        store.setInt("Cash", 8100);
        store.setInt("UnlockedLevel", 3);
        store.setString("Mode", "Winter");
    }
    const auto before = listing(folder_.path());
    const std::string bytes = readBytes(folder_.db());
    {
        FaultyDisk disk(folder_.path());
        disk.setReadOnly(true);
        ProgressStore store;
        EXPECT_TRUE(store.open(folder_.path()));
        EXPECT_TRUE(store.readOnly());
        EXPECT_EQ(store.getInt("Cash"), 8100);
        EXPECT_EQ(store.getInt("UnlockedLevel"), 3);
        EXPECT_EQ(store.getString("Mode"), "Winter");
        const auto said = logSince("nothing will be saved");
        ASSERT_EQ(said.size(), 1u);
        EXPECT_NE(said[0].find(folder_.db()), std::string::npos) << said[0];

        store.setInt("Cash", 8400);
        store.commitPending();
        EXPECT_EQ(store.getInt("Cash"), 8400) << "the run goes on in memory";
        store.close();
        EXPECT_EQ(logSince("this run's changes were not saved").size(), 1u);
    }
    EXPECT_EQ(readBytes(folder_.db()), bytes);
    for (const std::string& name : listing(folder_.path()))
        EXPECT_TRUE(name.ends_with("-shm") || before.count(name)) << name;
}

TEST_F(ProgressStoreDiskTest, StoredIntegersAreReadWithinTheirRanges) {
    {
        ProgressStore store;
        ASSERT_TRUE(store.open(folder_.path()));
    }
    // A hand-edited file, its table remade without the check on kinds.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(folder_.db().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db,
                           "DROP TABLE progress;"
                           "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID;"
                           "INSERT INTO progress VALUES ('UnlockedLevel', -5), ('CurentLevel', 12),"
                           " ('Cash', 'lots'), ('Shirts', '3'), ('Hats', x'00ff'), ('Pents', 2.0),"
                           " ('Shoes', 2.5), ('Score', 'text');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    ProgressStore store;
    for (const char* key : {"Shirts", "Pents", "Tie", "Shoes", "Hats"}) store.setIntRange(key, 0, 4);
    store.setIntRange("UnlockedLevel", 0, INT_MAX);
    store.setIntRange("CurentLevel", 0, 9);
    store.setIntRange("Cash", 0, INT_MAX);
    ASSERT_TRUE(store.open(folder_.path()));
    struct Case {
        const char* key;
        int reads;
        bool present;
        const char* logged;
    } const cases[] = {
        {"UnlockedLevel", 0, true, "\"UnlockedLevel\" holds -5, below its least value 0; reading 0"},
        {"CurentLevel", 9, true, "\"CurentLevel\" holds 12, above its greatest value 9; reading 9"},
        {"Cash", 0, true, "\"Cash\" holds the text \"lots\", not a number; reading 0"},
        {"Shirts", 3, true, "\"Shirts\" holds its number as text \"3\"; reading 3"},
        {"Hats", 0, false, "ignoring key 'Hats'"},
        {"Pents", 2, true, nullptr},
        {"Shoes", 0, false, "ignoring key 'Shoes'"},
        {"Score", 0, true, nullptr},  // no range: the old rule, text reads as 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(store.getInt(c.key), c.reads);
        EXPECT_EQ(store.getInt(c.key), c.reads);
        EXPECT_EQ(store.hasKey(c.key), c.present);
        if (c.logged) {
            EXPECT_EQ(logSince(c.logged).size(), 1u) << "said once";
        }
    }
    // The next write puts a good value back.
    store.setInt("UnlockedLevel", store.getInt("UnlockedLevel") + 1);
    EXPECT_EQ(store.getInt("UnlockedLevel"), 1);
}

}  // namespace
}  // namespace pd
