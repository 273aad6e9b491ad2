// The store on a disk that fills up or can only be read, and the ranges
// that keep a hand-edited value from locking a player out.

#include "engine/store/ProgressStore.h"

#include "engine/core/Log.h"
#include "tests/engine/store/FaultyDisk.h"
#include "tests/engine/store/StoreTestHelpers.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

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

        // Room again by the time the game closes: nothing is dropped.
        disk.setQuota(-1);
        store.close();
        EXPECT_TRUE(logSince("could not be written").empty());
    }
    ProgressStore reopened;
    ASSERT_TRUE(reopened.open(folder_.path()));
    EXPECT_EQ(reopened.getInt("Cash"), 12300);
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
