#pragma once
// The persistent progress store: integers and strings by key, everything the
// game remembers between runs.
//
// Reads never touch the disk: every row is loaded into memory at open(), and
// writes update memory at once and only mark their key pending. The engine
// calls commitPending() at the end of a frame that changed something and on
// pause, focus loss and quit; that writes all pending keys in one SQLite
// transaction on <folder>/progress.db (WAL journal, synchronous=NORMAL: a
// committed frame survives the process being killed, see the .cpp).
//
// Faults never reach the game: an unusable file is moved aside and replaced by
// a fresh one, an unwritable folder leaves the store running in memory, a
// read-only file is read and shown but never written, a failed commit keeps
// its writes pending for the next commit (on a full disk, after folding the
// WAL back into the file to free its space, giving up a small reserve file
// kept beside it when even that needs room, and telling the disk-full
// listener). Each says so once in the log. Stored integers are read through
// the ranges the game registers, so a hand-edited value cannot lock a player
// out. Main thread only, like the rest of the engine.

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace pd {

class ProgressStore {
public:
    ProgressStore();  // in memory until open() succeeds
    ~ProgressStore(); // commits pending writes, closes
    ProgressStore(const ProgressStore&) = delete;
    ProgressStore& operator=(const ProgressStore&) = delete;

    // Opens or creates <folder>/progress.db (WAL journal). Returns true when
    // file-backed. Writes made before open() (or left pending by a failed
    // commit) win over the file's rows and stay pending until the next commit.
    bool open(const std::string& folder);
    void close(); // commits pending, closes the file; values stay readable

    // 0 when absent (or, for a key without a range, stored as text). For a
    // key with a range (setIntRange), text gives the number it spells (or 0)
    // and a value outside the range gives its nearest bound; either says so
    // once in the log.
    int getInt(std::string_view key) const;
    void setInt(std::string_view key, int value);
    // For a key read every frame: the same as getInt(key) and setInt(key,
    // value), served from `cache` while the store has not changed since it
    // was filled (any write, delete, clear, load or range of any key counts
    // as a change). Use one cache for one key; it may outlive the store.
    struct IntCache {
        std::uint64_t version = 0;
        int value = 0;
        bool storedAsIs = false; // stored as exactly that integer
    };
    int getInt(std::string_view key, IntCache& cache) const;
    void setInt(std::string_view key, int value, IntCache& cache);
    std::string getString(std::string_view key) const; // "" when absent (or stored as an int)
    void setString(std::string_view key, std::string_view value);
    bool hasKey(std::string_view key) const;

    void save(); // the game's explicit save: commit pending now
    bool hasPendingChanges() const;
    // All pending writes in ONE transaction; no-op when none. Does nothing
    // while the store runs in memory only (writes then stay pending).
    void commitPending();
    // The engine's commit at the end of a frame that changed something: the
    // same, but while the disk is full it tries once a second only.
    void commitAtFrameEnd();
    // Successful commits since open; a front end whose file system needs an
    // explicit flush (the browser's) flushes when this moves.
    std::uint64_t commitCount() const { return commitCount_; }

    // For the scenario driver ("store clear" = a fresh install, "store delete
    // KEY"), not the game: the game never deletes keys.
    void clearAll();
    void deleteKey(std::string_view key);
    // Sorted by key (byte order); ints in decimal, strings in double quotes
    // with \" \\ \n \r \t and \xHH escapes; for "print store".
    std::vector<std::pair<std::string, std::string>> entries() const;
    const std::string& filePath() const; // "" when in memory
    bool readOnly() const { return readOnly_; } // the file is shown, nothing is written to it

    // The values a stored integer may take (both bounds included).
    void setIntRange(std::string key, int least, int most);
    // Called once when commits start failing for lack of disk space (again
    // after a commit has succeeded since), or when the disk is too full to
    // start the store on at all.
    void setDiskFullListener(std::function<void()> listener) { diskFullListener_ = std::move(listener); }

private:
    enum class Kind : std::uint8_t { Int, String };
    struct Entry {
        std::string text;   // the value when kind is String
        int number = 0;     // the value when kind is Int
        Kind kind = Kind::Int;
        bool present = true; // false: deleted, waiting for its DELETE
        bool pending = false;
    };
    using Map = std::map<std::string, Entry, std::less<>>;

    enum class OpenResult { Ok, Corrupt, Unusable };
    struct Range {
        int least = 0;
        int most = 0;
    };
    struct FileId {
        std::uint64_t device = 0;
        std::uint64_t inode = 0;
        bool exists = false;
        bool operator==(const FileId&) const = default;
    };

    const Entry* findPresent(std::string_view key) const;
    Map::iterator findOrAdd(std::string_view key);
    void markPending(Map::iterator it);

    bool openAt(const std::string& folder, bool afterVanish);
    // Immutable: read the file alone, as last checkpointed, with no locks.
    enum class Access { ReadWrite, ReadOnly, Immutable };
    OpenResult openFile(std::string& reason, Access access);
    int rangeChecked(std::string_view key, const Entry& entry, const Range& range) const;
    OpenResult loadRows(std::string& reason);
    bool prepareStatements(std::string& reason);
    void closeFile(bool checkpoint);
    bool moveAside(std::string& movedTo, bool& companionsMoved, std::string& reason);
    bool fileVanished() const;
    void recoverVanishedFile();
    bool writeTransaction(std::string& reason, int& code);
    bool commitOnce(std::string& reason);
    void keepReserve();
    bool releaseReserve();

    // Moves on every change, and never repeats across stores, so a cache
    // filled from one store is not taken for another's.
    void changed();
    std::uint64_t version_;

    Map values_;
    std::vector<Map::iterator> pending_; // each pending entry once, in write order
    bool clearPending_ = false;          // a DELETE of every row goes first
    std::uint64_t commitCount_ = 0;
    bool commitFailing_ = false;         // the last commit failed and was logged
    bool lostFile_ = false;              // the file vanished and could not be recreated yet
    bool readOnly_ = false;
    bool diskFullTold_ = false;
    bool openFailedFull_ = false; // the last open attempt failed for lack of space
    std::chrono::steady_clock::time_point nextDiskFullTry_{};
    std::map<std::string, Range, std::less<>> ranges_;
    std::function<void()> diskFullListener_;

    std::string folder_;
    std::string path_;
    FileId mainId_;
    FileId walId_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* rollback_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    sqlite3_stmt* deleteAll_ = nullptr;
};

} // namespace pd
