// The progress store: values, persistence, the cost rules (unchanged writes,
// one transaction per commit) and every fault path on the platform's side:
// a corrupt file, an unwritable folder, a failed commit, a vanished file.

#include "engine/store/ProgressStore.h"

#include "engine/core/Log.h"
#include "tests/engine/store/StoreTestHelpers.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <unistd.h>

#include <climits>
#include <csignal>
#include <ctime>
#include <functional>
#include <set>

namespace pd {
namespace {

using namespace testing_store;

// Gives each test a folder of its own and a mark in the log. The log keeps growing across tests,
// so counts of log lines are taken from the mark and not from the start.
class ProgressStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        logMark_ = Log::lineCount();
    }
    // The echo setting belongs to the whole process, so it is put back for the tests that follow.
    void TearDown() override { Log::setEcho(true); }

    std::vector<std::string> logSince(const std::string& text) const { return logLinesSince(logMark_, text); }

    // Runs one SQL text on the file with a connection of the test's own.
    static void exec(const std::string& path, const std::string& sql) {
        sqlite3* db = nullptr;
        // A fatal failure here leaves only exec(), not the test that called it; the caller carries
        // on with the file as it is.
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        // SQLite sets the error text only on failure, hence the check before printing it. Freeing
        // a null pointer does nothing, so the success path needs no branch.
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

    TempFolder folder_;
    std::size_t logMark_ = 0;
};

// --- values in memory -------------------------------------------------------

TEST_F(ProgressStoreTest, AbsentKeysReadAsZeroAndEmptyInMemoryAndOnFile) {
    // One store is never opened and the other is opened on a folder without a file. Both go
    // through the same checks, as a game must not be able to tell them apart by what it reads;
    // only filePath() differs.
    ProgressStore memory;
    ProgressStore file;
    ASSERT_TRUE(file.open(folder_.path()));
    EXPECT_EQ(memory.filePath(), "");
    EXPECT_EQ(file.filePath(), folder_.db());
    for (ProgressStore* store : {&memory, &file}) {
        EXPECT_EQ(store->getInt("Cash"), 0);
        EXPECT_EQ(store->getString("Mode"), "");
        EXPECT_FALSE(store->hasKey("Cash"));
        EXPECT_FALSE(store->hasPendingChanges());
        EXPECT_TRUE(store->entries().empty());
    }
}

// Both getters give 0 or an empty string for a missing key, so hasKey() is the one way to tell
// "stored as zero" from "never stored".
TEST_F(ProgressStoreTest, HasKeyTellsAStoredZeroFromAnAbsentKeyAndKindsDoNotMix) {
    ProgressStore store;
    store.setInt("Cash", 0);
    store.setString("PlayerName", "");
    EXPECT_TRUE(store.hasKey("Cash"));
    EXPECT_TRUE(store.hasKey("PlayerName"));
    EXPECT_FALSE(store.hasKey("Shoes"));

    // Read as the other kind: the absent value of that kind.
    store.setString("Mode", "Winter");
    store.setInt("Shirts", 4);
    // No conversion takes place between kinds: the text "Winter" reads as the number 0, and the
    // number 4 reads as empty text, not as "4".
    EXPECT_EQ(store.getInt("Mode"), 0);
    EXPECT_EQ(store.getString("Shirts"), "");

    // A write of the other kind replaces the value.
    store.setInt("Mode", 7);
    EXPECT_EQ(store.getInt("Mode"), 7);
    EXPECT_EQ(store.getString("Mode"), "");
    store.setString("Shirts", "four");
    EXPECT_EQ(store.getString("Shirts"), "four");
    EXPECT_EQ(store.getInt("Shirts"), 0);
}

TEST_F(ProgressStoreTest, EntriesAreSortedAndFormattedForPrinting) {
    ProgressStore store;
    store.setInt("UnlockedLevel", 3);
    store.setInt("Cash", -300);
    store.setString("Mode", "Winter");
    // Covers each kind of escape in the printed form: quotes and backslashes get a backslash,
    // newline and tab their short forms, and the control byte 1 becomes \x01. Numbers are printed
    // bare, which keeps 3 apart from "3".
    store.setString("PlayerName", "Sam \"Ace\" O\\Neil\n\t\x01");
    // Set and deleted with no commit between, so the key must leave no trace in the list.
    store.setInt("deleted", 1);
    store.deleteKey("deleted");
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"Cash", "-300"},
        {"Mode", "\"Winter\""},
        {"PlayerName", "\"Sam \\\"Ace\\\" O\\\\Neil\\n\\t\\x01\""},
        {"UnlockedLevel", "3"},
    };
    EXPECT_EQ(store.entries(), expected);
}

// --- persistence ------------------------------------------------------------

TEST_F(ProgressStoreTest, ValuesSurviveCloseAndReopenWithTheirKinds) {
    using namespace std::string_literals;
    // One key to store. isInt picks which of number and text is written; the other field is
    // ignored.
    struct Case {
        std::string key;
        bool isInt;
        int number;
        std::string text;
    };
    // The s suffix matters for the entries with a NUL inside: it makes strings of 3 and 4 bytes,
    // where a plain literal would end at the NUL. They come back whole only if keys and values are
    // written and read by length. INT_MIN and INT_MAX check the ends of the integer range.
    const std::vector<Case> cases = {
        {"CurentLevel", true, 9, ""},
        {"Cash", true, 0, ""}, // a stored 0 stays a key
        {"min", true, INT_MIN, ""},
        {"max", true, INT_MAX, ""},
        {"Mode", false, 0, "Summer"},
        {"PlayerName", false, 0, ""}, // a stored "" stays a key
        {"unicode", false, 0, "Polizist \xc3\xbc \xe2\x9c\x93"},
        {"big", false, 0, std::string(200000, 'x')},
        {"nul inside", false, 0, "a\0b"s},
        // Keys are data, never SQL.
        {"'; DROP TABLE progress; --", true, 1, ""},
        {"\"quoted\" key", false, 0, "?1 ?2 ) ; '"},
        {"", true, 42, ""},
        {"k\0ey"s, true, 5, ""},
    };
    {
        ProgressStore store;
        ASSERT_TRUE(store.open(folder_.path()));
        for (const Case& c : cases) {
            if (c.isInt)
                store.setInt(c.key, c.number);
            else
                store.setString(c.key, c.text);
        }
        // No commitPending() came before, so close() itself has to write everything that is
        // pending.
        store.close();
    }
    {
        ProgressStore store;
        ASSERT_TRUE(store.open(folder_.path()));
        // An equal count shows that no two keys were merged and no extra one appeared; the loop
        // then checks them one by one.
        EXPECT_EQ(store.entries().size(), cases.size());
        for (const Case& c : cases) {
            SCOPED_TRACE(c.key);
            EXPECT_TRUE(store.hasKey(c.key));
            // Asks for both kinds of each key: the stored kind must give the value, the other kind
            // its absent value. A number that came back as text would fail here.
            EXPECT_EQ(store.getInt(c.key), c.isInt ? c.number : 0);
            EXPECT_EQ(store.getString(c.key), c.isInt ? "" : c.text);
        }
        // Changes after a reopen: kind change, delete; the destructor commits.
        store.setString("Cash", "now a string");
        store.deleteKey("Mode");
    }
    // A third store, because only a fresh read of the file shows what the second one's destructor
    // wrote.
    ProgressStore store;
    ASSERT_TRUE(store.open(folder_.path()));
    EXPECT_EQ(store.getString("Cash"), "now a string");
    EXPECT_FALSE(store.hasKey("Mode"));
    EXPECT_EQ(store.getInt("CurentLevel"), 9);
    // Three opens and the commits between them log nothing about the store; a line here would mean
    // that a healthy file was taken for a faulty one.
    EXPECT_TRUE(logSince("progress store").empty());
}

// Follows the file through three commits: two keys go in, a clear and a new key share the second
// commit, and the third deletes that key and adds another. Only "language" may be left.
TEST_F(ProgressStoreTest, ClearAllAndDeleteKeyReachTheFile) {
    {
        ProgressStore store;
        ASSERT_TRUE(store.open(folder_.path()));
        store.setInt("Cash", 600);
        store.setInt("UnlockedLevel", 4);
        store.commitPending();
        store.clearAll(); // "store clear": a fresh install
        EXPECT_FALSE(store.hasKey("Cash"));
        // Shares a commit with the clear before it, so the clear has to reach the file first; the
        // other way round it would wipe this key too.
        store.setInt("First", 1); // written after the clear: kept
        store.commitPending();
        store.deleteKey("First");
        store.deleteKey("never there");
        store.setInt("language", 2);
        store.commitPending();
    }
    ProgressStore store;
    ASSERT_TRUE(store.open(folder_.path()));
    const std::vector<std::pair<std::string, std::string>> expected = {{"language", "2"}};
    EXPECT_EQ(store.entries(), expected);
}

TEST_F(ProgressStoreTest, WritesMadeBeforeOpenWinOverTheFileAndAreCommitted) {
    {
        ProgressStore store;
        ASSERT_TRUE(store.open(folder_.path()));
        store.setInt("Cash", 100);
        store.setInt("Volume_", 1);
        store.setInt("First", 1);
    }
    ProgressStore store;
    store.setInt("Cash", 900);    // written in memory before the file was there
    // The key is not in memory at this point, yet the delete has to be remembered. Otherwise
    // open() would bring First back from the file.
    store.deleteKey("First");
    ASSERT_TRUE(store.open(folder_.path()));
    EXPECT_EQ(store.getInt("Cash"), 900);
    EXPECT_EQ(store.getInt("Volume_"), 1); // from the file
    EXPECT_FALSE(store.hasKey("First"));
    // The file still holds Cash as 100 and the key First, so the merged state differs from it
    // until the next commit.
    EXPECT_TRUE(store.hasPendingChanges());
    store.close();

    ProgressStore reopened;
    ASSERT_TRUE(reopened.open(folder_.path()));
    EXPECT_EQ(reopened.getInt("Cash"), 900);
    EXPECT_EQ(reopened.getInt("Volume_"), 1);
    EXPECT_FALSE(reopened.hasKey("First"));
}

// --- the cost rules ---------------------------------------------------------

TEST_F(ProgressStoreTest, ACachedReadSeesEveryChangeAtOnce) {
    // Reads one key through an IntCache and without it after each way its value can change. The
    // two must agree at once, so a cache that misses any of these changes shows up as a stale
    // number.
    ProgressStore store;
    ASSERT_TRUE(store.open(folder_.path()));
    store.setInt("banner", 1);
    store.commitPending();
    ProgressStore::IntCache cache;
    // Fills the cache, so that the first change below meets an old value in it.
    ASSERT_EQ(store.getInt("banner", cache), 1);

    struct Case {
        const char* what;
        std::function<void()> write;
    };
    // The order matters, as each step starts from what the one before left. The range of 0 to 5 is
    // given while the key holds 40, and it stays in force for the later steps.
    const std::vector<Case> cases = {
        {"set to 2", [&] { store.setInt("banner", 2); }},
        {"written as text", [&] { store.setString("banner", "7"); }},
        {"set back to an int", [&] { store.setInt("banner", 40); }},
        {"given a range below it", [&] { store.setIntRange("banner", 0, 5); }},
        {"deleted", [&] { store.deleteKey("banner"); }},
        {"set after the delete", [&] { store.setInt("banner", 3); }},
        {"committed", [&] { store.commitPending(); }},
        {"everything cleared", [&] { store.clearAll(); }},
        {"set through the cache", [&] { store.setInt("banner", 4, cache); }},
        {"reopened on a file changed meanwhile", [&] {
             // close() has to commit the 4 from the step before, or the UPDATE would find no row
             // after the clear. Closing also makes sure that the change comes from outside while
             // the store is not looking.
             store.close();
             exec(folder_.db(), "UPDATE progress SET value = 2 WHERE key = 'banner'");
             ASSERT_TRUE(store.open(folder_.path()));
         }},
    };
    for (const Case& c : cases) {
        c.write();
        // Compares with the plain read instead of a fixed number, so the steps need no expected
        // values of their own.
        EXPECT_EQ(store.getInt("banner", cache), store.getInt("banner")) << "after the key was " << c.what;
    }

    // A write through the cache of the value already stored changes nothing;
    // a cache filled from one store is not taken for another's.
    store.commitPending();
    store.setInt("banner", store.getInt("banner"), cache);
    EXPECT_FALSE(store.hasPendingChanges());
    // The cache still holds 2 from the first store, while this one has 9 under the same key.
    ProgressStore other;
    other.setInt("banner", 9);
    EXPECT_EQ(other.getInt("banner", cache), 9);
}

TEST_F(ProgressStoreTest, UnchangedWritesLeaveNothingPending) {
    ProgressStore store;
    ASSERT_TRUE(store.open(folder_.path()));
    store.setInt("Cash", 300);
    store.setInt("Zero", 0);
    store.setString("Mode", "Winter");
    store.setString("Empty", "");
    store.commitPending();
    ASSERT_FALSE(store.hasPendingChanges());
    // Commits already in the WAL from the setup above; the loop counts on from here.
    const int commits = walCommitCount(folder_.db() + "-wal");

    struct Case {
        const char* what;
        std::function<void()> write;
        bool pending;
    };
    // The first five writes change nothing and must cost nothing. The other six look alike to a
    // careless comparison: a missing key against a stored 0 or empty text, or a 0 of one kind
    // against the empty value of the other. Each must count as a change.
    const std::vector<Case> cases = {
        {"same int", [&] { store.setInt("Cash", 300); }, false},
        {"same stored 0", [&] { store.setInt("Zero", 0); }, false},
        {"same string", [&] { store.setString("Mode", "Winter"); }, false},
        {"same stored empty string", [&] { store.setString("Empty", ""); }, false},
        {"delete of an absent key", [&] { store.deleteKey("Nothing"); }, false},
        {"other int", [&] { store.setInt("Cash", 301); }, true},
        {"absent key set to 0", [&] { store.setInt("Shoes", 0); }, true},
        {"absent key set to empty", [&] { store.setString("PlayerName", ""); }, true},
        {"int 0 over a string", [&] { store.setInt("Empty", 0); }, true},
        {"empty string over an int 0", [&] { store.setString("Zero", ""); }, true},
        {"delete of a stored key", [&] { store.deleteKey("Mode"); }, true},
    };
    int expectedCommits = commits;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.write();
        EXPECT_EQ(store.hasPendingChanges(), c.pending);
        // Called for the unchanged cases as well, where it must not start a transaction. Over the
        // whole table the WAL gains six commits, one for each row marked as pending.
        store.commitPending();
        EXPECT_FALSE(store.hasPendingChanges());
        if (c.pending) ++expectedCommits;
        EXPECT_EQ(walCommitCount(folder_.db() + "-wal"), expectedCommits);
    }
}

TEST_F(ProgressStoreTest, OneCommitIsOneTransaction) {
    ProgressStore store;
    ASSERT_TRUE(store.open(folder_.path()));
    // Committed ahead of the busy frame, so that the WAL exists for the first count and the later
    // delete of Seed hits a row that is really in the file.
    store.setInt("Seed", 1);
    store.commitPending();
    const std::string wal = folder_.db() + "-wal";
    const int before = walCommitCount(wal);
    ASSERT_GE(before, 1);

    // A busy frame: fifty writes of both kinds, a rewrite, a delete.
    for (int i = 0; i < 50; ++i) {
        // Odd numbers become integers and even ones text, 25 of each.
        if (i % 2)
            store.setInt("Int" + std::to_string(i), i);
        else
            store.setString("Text" + std::to_string(i), std::string(100, char('a' + i % 26)));
    }
    store.setInt("Int1", 1000);
    store.deleteKey("Seed");
    store.commitPending();
    // Fifty writes, a rewrite and a delete add one commit, not 52.
    EXPECT_EQ(walCommitCount(wal), before + 1);

    store.commitPending(); // nothing pending: no transaction at all
    EXPECT_EQ(walCommitCount(wal), before + 1);

    store.setInt("CurentLevel", 3);
    store.save(); // the game's explicit save is the same commit
    EXPECT_EQ(walCommitCount(wal), before + 2);
    EXPECT_FALSE(store.hasPendingChanges());

    // And the transaction held everything: another connection sees it all.
    sqlite3* db = nullptr;
    // Opened while the store is still running. Another connection sees committed data only, so
    // rows held back in the store's memory would be missing from the count.
    ASSERT_EQ(sqlite3_open(folder_.db().c_str(), &db), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*), sum(typeof(value) = 'integer') FROM progress", -1, &count,
                                 nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    // The fifty keys of the busy frame and CurentLevel make 51 rows: the rewrite of Int1 adds
    // none, and Seed is gone.
    EXPECT_EQ(sqlite3_column_int(count, 0), 51);
    // The comparison gives 1 or 0 per row, so the sum counts the integers: 25 from the frame and
    // CurentLevel.
    EXPECT_EQ(sqlite3_column_int(count, 1), 26);
    sqlite3_finalize(count);
    sqlite3_close(db);
}

// --- a file that cannot be used ---------------------------------------------

std::string stampAt(std::time_t when) {
    // Local time, in the same form as the names of moved files, since a test below uses these
    // stamps to occupy such names in advance.
    std::tm local{};
    localtime_r(&when, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// "progress.db.corrupt-YYYYmmdd-HHMMSS", optionally followed by "-N".
bool isMovedAsideName(const std::string& name) {
    const std::string prefix = "progress.db.corrupt-";
    if (!name.starts_with(prefix)) return false;
    const std::string rest = name.substr(prefix.size());
    auto digits = [](const std::string& text) {
        return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    };
    // The length is tested first, which keeps the substr() calls and rest[8] within the string.
    // Eight digits, a dash and six digits make the 15 characters.
    if (rest.size() < 15 || !digits(rest.substr(0, 8)) || rest[8] != '-' || !digits(rest.substr(9, 6))) return false;
    // Anything after the stamp must be a dash and at least one digit. Companions such as "-wal"
    // therefore do not match, and a search for the moved file cannot pick one of them by mistake.
    return rest.size() == 15 || (rest[15] == '-' && digits(rest.substr(16)));
}

// Names of the entries directly in the folder, subfolders included but not entered. As sets, two
// listings can be compared whatever order the system returns them in.
std::set<std::string> folderListing(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& item : fs::directory_iterator(folder)) names.insert(item.path().filename().string());
    return names;
}

// Each case plants a different bad file, and all of them must end the same way: open() succeeds
// with an empty store, the old bytes lie unchanged under a new name, and one log line gives the
// reason.
TEST_F(ProgressStoreTest, AnUnusableFileIsMovedAsideIntactAndAFreshStoreStarts) {
    struct Case {
        const char* what;
        std::function<void(const std::string& db)> make;
        const char* reason; // part of the log line
    };
    const std::vector<Case> cases = {
        {"garbage bytes", [](const std::string& db) { writeBytes(db, garbage(10000, 7)); }, "not a database"},
        {"garbage with a garbage WAL",
         [](const std::string& db) {
             // All three files are garbage, so the test also shows that the WAL goes along with
             // its database and is not left beside the fresh one.
             writeBytes(db, garbage(8192, 8));
             writeBytes(db + "-wal", garbage(5000, 9));
             writeBytes(db + "-shm", garbage(32768, 10));
         },
         "not a database"},
        {"another program's database",
         [](const std::string& db) {
             // Without WAL mode the table is complete in the main file once the connection closes,
             // so comparing that one file before and after covers all of the other program's data.
             exec(db, "PRAGMA journal_mode = DELETE; CREATE TABLE notes (id INTEGER, body TEXT);"
                      "INSERT INTO notes VALUES (1, 'mine');");
         },
         "not a progress store"},
        {"a progress store of an unknown schema version",
         [](const std::string& db) {
             // The expected reason names the version, so the file has to pass for a progress store
             // in other respects and differ from a known one in its version number.
             exec(db, "PRAGMA journal_mode = DELETE; PRAGMA application_id = 1346654291;"
                      "PRAGMA user_version = 99; CREATE TABLE progress (key TEXT PRIMARY KEY, value);");
         },
         "unknown schema version 99"},
        {"a progress store with a damaged page",
         [](const std::string& db) {
             {
                 ProgressStore store;
                 ASSERT_TRUE(store.open(fs::path(db).parent_path().string()));
                 // 400 values of 120 bytes are 48000 bytes of text alone, which takes the file
                 // well past the six pages of 4096 bytes asked for below.
                 for (int i = 0; i < 400; ++i) store.setString("Key" + std::to_string(i), std::string(120, 'v'));
             } // closed: checkpointed into the main file, no WAL left
             // A leftover WAL could hold a good copy of the page damaged next and hide the damage.
             ASSERT_FALSE(fs::exists(db + "-wal"));
             std::string bytes = readBytes(db);
             ASSERT_GT(bytes.size(), 4096u * 6);
             // Bytes 12288 to 16383. The file header on page 1 stays intact, so a look at the
             // header alone does not reveal this fault.
             bytes.replace(4096 * 3, 4096, garbage(4096, 11)); // page 4: a b-tree page
             writeBytes(db, bytes);
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        c.make(folder.db());
        const std::string original = readBytes(folder.db());
        const bool hadWal = fs::exists(folder.db() + "-wal");
        const std::string originalWal = hadWal ? readBytes(folder.db() + "-wal") : "";
        // Taken after the bad file is made, because making it may run a store of its own; only
        // lines from the open() below should count.
        const std::size_t mark = Log::lineCount();

        ProgressStore store;
        // True in spite of the bad file: the store is usable and on disk, just empty.
        EXPECT_TRUE(store.open(folder.path()));
        EXPECT_EQ(store.filePath(), folder.db());
        EXPECT_TRUE(store.entries().empty());

        // Exactly the new file, its companions, and the moved-aside file.
        std::string moved;
        for (const std::string& name : folderListing(folder.path()))
            if (isMovedAsideName(name)) moved = name;
        ASSERT_FALSE(moved.empty());
        // (EXPECT_TRUE: a failure must not print kilobytes of binary.)
        EXPECT_TRUE(readBytes(folder.file(moved)) == original) << "the moved file was changed";
        if (hadWal) {
            EXPECT_TRUE(readBytes(folder.file(moved + "-wal")) == originalWal) << "the moved WAL was changed";
        }

        // One line saying what was wrong, naming both paths.
        const std::vector<std::string> lines = logLinesSince(mark, "progress store");
        ASSERT_EQ(lines.size(), 1u);
        // The blank after the path matters. The moved file's path begins with the same characters,
        // so without it that path alone would satisfy the search.
        EXPECT_NE(lines[0].find(folder.db() + " "), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(folder.file(moved)), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.reason), std::string::npos) << lines[0];

        // The fresh store works and persists.
        store.setInt("Cash", 300);
        // Closes and opens once more, to show that the fresh file is accepted as a good one and
        // that the moved file outlives a second start.
        store.close();
        ProgressStore reopened;
        ASSERT_TRUE(reopened.open(folder.path()));
        EXPECT_EQ(reopened.getInt("Cash"), 300);
        EXPECT_TRUE(fs::exists(folder.file(moved)));
    }
}

TEST_F(ProgressStoreTest, MovingAsideNeverOverwritesAnEarlierMovedFile) {
    // Every name the next seconds could give is already taken.
    const std::time_t now = std::time(nullptr);
    // With the stamps of this second and the next four occupied, a move made in that time finds
    // its plain name taken and has to choose another.
    std::vector<std::string> taken;
    for (int second = 0; second < 5; ++second) {
        taken.push_back(folder_.file("progress.db.corrupt-" + stampAt(now + second)));
        writeBytes(taken.back(), "earlier " + std::to_string(second));
    }
    std::vector<std::string> contents;
    // The first round leaves a fresh database behind, which the second overwrites with new
    // garbage. The store goes out of scope at the end of each round, so the file is closed by
    // then. The two seeds give different bytes, which lets the contents be told apart later.
    for (int round = 0; round < 2; ++round) {
        contents.push_back(garbage(3000, 100 + round));
        writeBytes(folder_.db(), contents.back());
        ProgressStore store;
        EXPECT_TRUE(store.open(folder_.path()));
    }
    for (int second = 0; second < 5; ++second) EXPECT_EQ(readBytes(taken[second]), "earlier " + std::to_string(second));
    // Gathers contents instead of names, as the names chosen by the store are not known here. Five
    // earlier files and two rounds of garbage make seven different contents; one overwritten file
    // would leave six.
    std::set<std::string> movedContents;
    for (const std::string& name : folderListing(folder_.path()))
        if (name.starts_with("progress.db.corrupt-")) movedContents.insert(readBytes(folder_.file(name)));
    EXPECT_EQ(movedContents.size(), 7u);
    EXPECT_TRUE(movedContents.count(contents[0]));
    EXPECT_TRUE(movedContents.count(contents[1]));
}

// --- a folder that cannot be used -------------------------------------------

TEST_F(ProgressStoreTest, AnUnusableFolderLeavesTheStoreInMemory) {
    struct Case {
        const char* what;
        std::function<std::string(const TempFolder&)> make; // returns the folder to open
    };
    std::vector<Case> cases = {
        {"a path through a regular file",
         [](const TempFolder& f) {
             // A regular file stands where a folder is needed, so the path below it cannot be
             // created.
             writeBytes(f.file("file"), "x");
             return f.file("file") + "/data";
         }},
        {"progress.db is a folder",
         [](const TempFolder& f) {
             // Here the folder is fine but the file's name is taken by a directory. The listing
             // check below also makes sure that the directory is not moved aside like a corrupt
             // file.
             fs::create_directory(f.db());
             return f.path();
         }},
        {"an empty folder name", [](const TempFolder&) { return std::string(); }},
    };
    if (::geteuid() != 0) {
        // Root writes everywhere, so this case only means something for a user.
        cases.push_back({"a read-only folder", [](const TempFolder& f) {
                             fs::create_directory(f.file("ro"));
                             // Reading and entering stay allowed and writing does not, so the
                             // folder can be looked into but no file can be made in it.
                             fs::permissions(f.file("ro"), fs::perms::owner_read | fs::perms::owner_exec);
                             return f.file("ro");
                         }});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const std::string target = c.make(folder);
        // Recorded after the case has set up its files, so that the comparison at the end shows
        // only what the store did.
        const auto listing = folderListing(folder.path());
        const std::size_t mark = Log::lineCount();

        ProgressStore store;
        EXPECT_FALSE(store.open(target));
        EXPECT_EQ(store.filePath(), "");
        const std::vector<std::string> lines = logLinesSince(mark, "progress store");
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find(target.empty() ? "no data folder" : "'" + target + "'"), std::string::npos)
            << lines[0];

        store.setInt("Cash", 300);
        store.setString("Mode", "Summer");
        // Neither call has a file to write to. They must leave the values readable and add no
        // further log line, which the count after close() checks.
        store.commitPending();
        store.save();
        EXPECT_EQ(store.getInt("Cash"), 300);
        EXPECT_EQ(store.getString("Mode"), "Summer");
        EXPECT_TRUE(store.hasPendingChanges()); // kept for a later open
        store.close();
        EXPECT_EQ(folderListing(folder.path()), listing); // nothing created, nothing moved
        EXPECT_EQ(logLinesSince(mark, "progress store").size(), 1u);
        if (::geteuid() != 0 && fs::exists(folder.file("ro")))
            fs::permissions(folder.file("ro"), fs::perms::owner_all);
    }
}

// --- failed and lost commits ------------------------------------------------

TEST_F(ProgressStoreTest, AFailedCommitKeepsItsWritesPendingAndRetries) {
    ProgressStore store;
    ASSERT_TRUE(store.open(folder_.path()));
    store.setInt("Cash", 300);
    store.commitPending();

    // Another connection holds the write lock: our commits cannot get it.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(folder_.db().c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once, without waiting for a first write. SQLite allows one
    // writer at a time, in WAL mode too, so the store's commits fail until this transaction ends.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    store.setInt("Cash", 600);
    store.setString("Mode", "Winter");
    store.commitPending();
    // Joins the writes left from the failed commit, so the second attempt carries three keys and
    // fails as well.
    store.setInt("CurentLevel", 2);
    store.commitPending();
    EXPECT_TRUE(store.hasPendingChanges());
    // Reads show the new values although the file still has Cash as 300: the game must not notice
    // the failure.
    EXPECT_EQ(store.getInt("Cash"), 600);
    EXPECT_EQ(store.getInt("CurentLevel"), 2);
    const std::vector<std::string> failures = logSince("could not commit");
    ASSERT_EQ(failures.size(), 1u); // logged once, not once per frame
    EXPECT_NE(failures[0].find("locked"), std::string::npos) << failures[0];
    EXPECT_NE(failures[0].find(folder_.db()), std::string::npos) << failures[0];

    ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);
    // No value is set again after the lock is released; this commit has to succeed with what was
    // kept from both failed attempts.
    store.commitPending();
    EXPECT_FALSE(store.hasPendingChanges());
    // The recovery is logged once, as the failure was.
    EXPECT_EQ(logSince("again").size(), 1u);
    store.close();

    ProgressStore reopened;
    ASSERT_TRUE(reopened.open(folder_.path()));
    EXPECT_EQ(reopened.getInt("Cash"), 600);
    EXPECT_EQ(reopened.getString("Mode"), "Winter");
    EXPECT_EQ(reopened.getInt("CurentLevel"), 2);
}

TEST_F(ProgressStoreTest, ADiskFullCommitKeepsItsWritesPendingAndRetries) {
    ProgressStore store;
    ASSERT_TRUE(store.open(folder_.path()));
    store.setInt("Cash", 300);
    store.commitPending();

    // The file size limit stands in for a full disk: every write past it
    // fails (EFBIG; SQLite calls it an I/O error, ENOSPC it calls "full").
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default this signal ends the process when a write passes the limit. Ignored, it lets the
    // write fail with an error that SQLite can report.
    auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    // Lowers the soft limit alone. The hard limit stays, so the old value can be restored without
    // special rights. The text of 1 MiB written next cannot fit in a file of 256 KiB.
    small.rlim_cur = 256 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    store.setString("Big", std::string(1024 * 1024, 'b'));
    store.setInt("Cash", 600);
    store.commitPending();
    // The answer is kept and checked later, because the limit holds for the whole process and
    // should be lifted before any check can fail and write output.
    const bool stillPending = store.hasPendingChanges();
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    std::signal(SIGXFSZ, savedSignal);

    EXPECT_TRUE(stillPending);
    EXPECT_EQ(store.getInt("Cash"), 600);
    const std::vector<std::string> failures = logSince("could not commit");
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].find("(disk I/O error)") != std::string::npos ||
                failures[0].find("(database or disk is full)") != std::string::npos)
        << failures[0];

    // Same store and same pending writes, now without the limit: the retry must bring the large
    // text and the number to the file together.
    store.commitPending();
    EXPECT_FALSE(store.hasPendingChanges());
    store.close();
    ProgressStore reopened;
    ASSERT_TRUE(reopened.open(folder_.path()));
    EXPECT_EQ(reopened.getInt("Cash"), 600);
    EXPECT_EQ(reopened.getString("Big").size(), 1024u * 1024u);
}

// Takes the files away under a running store in four ways. The next commit has to notice, log it
// once and write all values again, including those committed before the fault.
TEST_F(ProgressStoreTest, AVanishedFileIsWrittenAnewFromMemory) {
    enum class Fault { FilesRemoved, WalRemoved, FileReplaced, FolderRemoved };
    struct Case {
        const char* what;
        Fault fault;
    };
    const Case cases[] = {{"files removed", Fault::FilesRemoved},
                          {"WAL removed", Fault::WalRemoved},
                          {"file replaced", Fault::FileReplaced},
                          {"folder removed", Fault::FolderRemoved}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder root;
        // A folder inside the temporary one, so that a case can remove it entirely. It does not
        // exist yet, and open() has to create it.
        const std::string folder = root.file("data");
        const std::string db = folder + "/progress.db";
        const std::size_t mark = Log::lineCount();
        ProgressStore store;
        ASSERT_TRUE(store.open(folder));
        store.setInt("Cash", 300);
        store.setString("Mode", "Winter");
        store.commitPending();

        switch (c.fault) {
            case Fault::FilesRemoved:
                // On POSIX systems an open file stays usable after its name is removed. Writes to
                // it would appear to succeed and be lost on closing, so an error from the write
                // cannot be relied on to reveal this.
                for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(db + suffix);
                break;
            case Fault::WalRemoved:
                fs::remove(db + "-wal");
                break;
            case Fault::FileReplaced:
                writeBytes(folder + "/restored", "someone else's file");
                // The rename puts the other file in place in one step, while the store's open
                // handle still refers to the old one.
                fs::rename(folder + "/restored", db);
                break;
            case Fault::FolderRemoved:
                fs::remove_all(folder);
                // A regular file with the folder's name keeps the store from creating the folder
                // again until the test removes it.
                writeBytes(folder, "a file where the folder was");
                break;
        }
        store.setInt("CurentLevel", 5);
        store.commitPending();
        EXPECT_EQ(logLinesSince(mark, "while the game ran").size(), 1u);
        if (c.fault == Fault::FolderRemoved) {
            // The folder cannot come back yet: nothing is lost, all waits.
            EXPECT_TRUE(store.hasPendingChanges());
            // Changes a value that is already waiting. The file must end up with 6, the latest,
            // and not with the 5 of the first failed attempt.
            store.setInt("CurentLevel", 6);
            store.commitPending();
            EXPECT_TRUE(store.hasPendingChanges());
            fs::remove(folder);
            store.commitPending();
        }
        EXPECT_FALSE(store.hasPendingChanges());
        // Counted again after the extra failed commits of the removed folder, which must not
        // repeat the message.
        EXPECT_EQ(logLinesSince(mark, "while the game ran").size(), 1u);
        EXPECT_EQ(store.filePath(), db);
        store.close();

        if (c.fault == Fault::FileReplaced) {
            // The file that took our place was kept, not overwritten.
            int kept = 0;
            // Looks for the contents as well as the name, so a moved copy of the store's own data
            // would not count as the other file.
            for (const std::string& name : folderListing(folder))
                if (isMovedAsideName(name) && readBytes(folder + "/" + name) == "someone else's file") ++kept;
            EXPECT_EQ(kept, 1);
        }
        ProgressStore reopened;
        ASSERT_TRUE(reopened.open(folder));
        EXPECT_EQ(reopened.getInt("Cash"), 300);
        EXPECT_EQ(reopened.getString("Mode"), "Winter");
        EXPECT_EQ(reopened.getInt("CurentLevel"), c.fault == Fault::FolderRemoved ? 6 : 5);
        // Over the whole case, from the first open to the reopening, the fault is the one thing
        // logged about the store; the file written anew opens without complaint.
        EXPECT_EQ(logLinesSince(mark, "progress store").size(), 1u);
    }
}

} // namespace
} // namespace pd
