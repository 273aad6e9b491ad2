#include "engine/store/ProgressStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace pd {
namespace {

namespace fs = std::filesystem;

constexpr const char* kFileName = "progress.db";
// Stamped into the file header so that another program's database found at
// our path is recognised as "not ours" rather than silently adopted.
constexpr int kApplicationId = 0x50445053; // "PDPS"
constexpr int kSchemaVersion = 1;
// After a checkpoint the WAL is cut back to this, so a file that once grew
// large does not keep holding the disk's last free space.
constexpr const char* kWalSizeLimit = "PRAGMA journal_size_limit = 1048576";

// One table, key to value; the value column has no declared type so SQLite
// keeps each value's own kind (integer or text), and the CHECK keeps anything
// else out.
constexpr const char* kCreateSchema =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE progress ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))"
    ") WITHOUT ROWID;"
    "PRAGMA application_id = 1346654291;" // kApplicationId
    "PRAGMA user_version = 1;"            // kSchemaVersion
    "COMMIT;";

const char* const kCompanions[] = {"-wal", "-shm", "-journal"};
// A file of plain bytes beside the store, given up when the disk is full so
// that the WAL can still be folded into the store file and commits go on.
constexpr const char* kReserveSuffix = "-reserve";
constexpr std::uintmax_t kReserveBytes = 256 * 1024;

bool isDiskFull(int code) { return (code & 0xff) == SQLITE_FULL; }

bool isCorruption(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

std::string sqliteReason(sqlite3* db, int code) {
    const char* message = db ? sqlite3_errmsg(db) : nullptr;
    return message && *message ? message : sqlite3_errstr(code);
}

// Runs a statement that returns at most one row and hands back its first
// column as text; used for the pragmas at open.
int queryText(sqlite3* db, const char* sql, std::string& out) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
    if (code != SQLITE_OK) return code;
    code = sqlite3_step(statement);
    if (code == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        out.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        code = SQLITE_OK;
    } else if (code == SQLITE_DONE) {
        out.clear();
        code = SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return code;
}

std::string timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

bool pathTaken(const std::string& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() != fs::file_type::not_found;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (unsigned char c : text) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20 || c == 0x7f) {
                    char hex[8];
                    std::snprintf(hex, sizeof hex, "\\x%02x", c);
                    out += hex;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    out += '"';
    return out;
}

// A path as an SQLite URI, for the read-only ways of opening.
std::string fileUri(const std::string& path, bool immutable) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (c == '%' || c == '?' || c == '#' || c < 0x20 || c >= 0x7f) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        } else {
            uri += static_cast<char>(c);
        }
    }
    return uri + (immutable ? "?immutable=1" : "?mode=ro");
}

// Log lines stay one line even when SQLite's message does not.
std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\n' || c == '\r') c = ' ';
    return text;
}

} // namespace

namespace {
std::atomic<std::uint64_t> gLastStoreVersion{0};
}  // namespace

ProgressStore::ProgressStore() { changed(); }

void ProgressStore::changed() { version_ = gLastStoreVersion.fetch_add(1, std::memory_order_relaxed) + 1; }

int ProgressStore::getInt(std::string_view key, IntCache& cache) const {
    if (cache.version == version_) return cache.value;
    cache.value = getInt(key);
    const Entry* entry = findPresent(key);
    cache.storedAsIs = entry && entry->kind == Kind::Int && entry->number == cache.value;
    cache.version = version_;
    return cache.value;
}

void ProgressStore::setInt(std::string_view key, int value, IntCache& cache) {
    // What setInt would find and leave alone.
    if (cache.version == version_ && cache.storedAsIs && cache.value == value) return;
    setInt(key, value);
}

ProgressStore::~ProgressStore() { close(); }

// ---------------------------------------------------------------------------
// Reads and writes: memory only.

const ProgressStore::Entry* ProgressStore::findPresent(std::string_view key) const {
    auto it = values_.find(key);
    if (it == values_.end() || !it->second.present) return nullptr;
    return &it->second;
}

ProgressStore::Map::iterator ProgressStore::findOrAdd(std::string_view key) {
    auto it = values_.find(key);
    if (it != values_.end()) return it;
    Entry entry;
    entry.present = false;
    return values_.emplace(std::string(key), std::move(entry)).first;
}

void ProgressStore::markPending(Map::iterator it) {
    if (it->second.pending) return;
    it->second.pending = true;
    pending_.push_back(it);
}

int ProgressStore::getInt(std::string_view key) const {
    const Entry* entry = findPresent(key);
    if (!entry) return 0;
    auto rule = ranges_.find(key);
    if (rule == ranges_.end()) return entry->kind == Kind::Int ? entry->number : 0;
    return rangeChecked(key, *entry, rule->second);
}

int ProgressStore::rangeChecked(std::string_view key, const Entry& entry, const Range& range) const {
    const std::string name(key);
    int value = entry.number;
    if (entry.kind == Kind::String) {
        // Someone wrote the number as text ("12300"): that is still the
        // player's number. Any other text has none to give.
        const std::string shown = quoted(entry.text.size() > 40 ? entry.text.substr(0, 40) + "..." : entry.text);
        const char* first = entry.text.data();
        const char* last = first + entry.text.size();
        while (first < last && *first == ' ') ++first;
        while (last > first && last[-1] == ' ') --last;
        auto [end, error] = std::from_chars(first, last, value);
        if (first == last || error != std::errc() || end != last) {
            value = 0;
            Log::warningOnce("store.text:" + name, "progress store: \"" + name + "\" holds the text " + shown +
                                                       ", not a number; reading 0");
        } else {
            Log::warningOnce("store.text:" + name, "progress store: \"" + name + "\" holds its number as text " +
                                                       shown + "; reading " + std::to_string(value));
        }
    }
    const int bound = value < range.least ? range.least : value > range.most ? range.most : value;
    if (bound != value)
        Log::warningOnce("store.range:" + name + ":" + std::to_string(value),
                         "progress store: \"" + name + "\" holds " + std::to_string(value) + ", " +
                             (value < range.least ? "below its least value " : "above its greatest value ") +
                             std::to_string(bound) + "; reading " + std::to_string(bound));
    return bound;
}

void ProgressStore::setIntRange(std::string key, int least, int most) {
    ranges_[std::move(key)] = Range{least, most};
    changed();
}

std::string ProgressStore::getString(std::string_view key) const {
    const Entry* entry = findPresent(key);
    return entry && entry->kind == Kind::String ? entry->text : std::string();
}

bool ProgressStore::hasKey(std::string_view key) const { return findPresent(key) != nullptr; }

void ProgressStore::setInt(std::string_view key, int value) {
    auto it = findOrAdd(key);
    Entry& entry = it->second;
    if (entry.present && entry.kind == Kind::Int && entry.number == value) return;
    entry.present = true;
    entry.kind = Kind::Int;
    entry.number = value;
    entry.text.clear();
    markPending(it);
    changed();
}

void ProgressStore::setString(std::string_view key, std::string_view value) {
    auto it = findOrAdd(key);
    Entry& entry = it->second;
    if (entry.present && entry.kind == Kind::String && entry.text == value) return;
    entry.present = true;
    entry.kind = Kind::String;
    entry.number = 0;
    entry.text.assign(value);
    markPending(it);
    changed();
}

void ProgressStore::deleteKey(std::string_view key) {
    auto it = values_.find(key);
    if (it == values_.end()) {
        // With a file open, memory mirrors it (or a pending clear covers it):
        // nothing to delete. Before open, the file may still hold the key, so
        // remember the deletion for when it opens.
        if (db_ || clearPending_) return;
        it = findOrAdd(key);
    } else if (!it->second.present) {
        return;
    }
    it->second.present = false;
    it->second.text.clear();
    markPending(it);
    changed();
}

void ProgressStore::clearAll() {
    values_.clear();
    pending_.clear();
    clearPending_ = true;
    changed();
}

bool ProgressStore::hasPendingChanges() const { return clearPending_ || !pending_.empty(); }

std::vector<std::pair<std::string, std::string>> ProgressStore::entries() const {
    std::vector<std::pair<std::string, std::string>> out;
    out.reserve(values_.size());
    for (const auto& [key, entry] : values_) {
        if (!entry.present) continue;
        out.emplace_back(key, entry.kind == Kind::Int ? std::to_string(entry.number) : quoted(entry.text));
    }
    return out;
}

const std::string& ProgressStore::filePath() const {
    static const std::string none;
    return db_ ? path_ : none;
}

// ---------------------------------------------------------------------------
// Opening, and what to do with a file we cannot use.

bool ProgressStore::open(const std::string& folder) {
    close();
    return openAt(folder, false);
}

bool ProgressStore::openAt(const std::string& folder, bool afterVanish) {
    folder_ = folder;
    if (folder.empty()) {
        Log::error("progress store: no data folder was given; keeping progress in memory only for this run");
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        // When recovering a vanished file this is retried at every commit;
        // the vanish itself was already logged.
        if (!afterVanish)
            Log::error("progress store: cannot create the data folder '" + folder + "' (" +
                       (ec ? ec.message() : std::string("it is not a folder")) +
                       "); keeping progress in memory only for this run");
        return false;
    }
    path_ = (fs::path(folder) / kFileName).string();

    // Companions that SQLite itself creates while reading the file are moved
    // with it, but only those found beforehand are worth a mention.
    bool hadCompanions = false;
    for (const char* suffix : kCompanions) hadCompanions = hadCompanions || pathTaken(path_ + suffix);

    std::string reason;
    OpenResult result = openFile(reason, Access::ReadWrite);
    if (result == OpenResult::Corrupt) {
        closeFile(false);
        std::string movedTo;
        std::string moveError;
        bool companionsMoved = false;
        if (!moveAside(movedTo, companionsMoved, moveError)) {
            Log::error("progress store: " + path_ + " is unusable (" + reason + ") and could not be moved aside (" +
                       moveError + "); keeping progress in memory only for this run");
            return false;
        }
        Log::error("progress store: " + path_ + " was unusable (" + reason + "); moved it" +
                   (companionsMoved && hadCompanions ? " with its -wal/-shm files" : "") + " to " + movedTo +
                   " and started a fresh store");
        result = openFile(reason, Access::ReadWrite);
    }
    const bool tooFull = openFailedFull_;
    if (result == OpenResult::Unusable && pathTaken(path_)) {
        // A file we may not write (or in a folder we may not write) can
        // still show the player's progress.
        closeFile(false);
        std::string readReason;
        OpenResult readable = openFile(readReason, Access::ReadOnly);
        if (readable != OpenResult::Ok) {
            // Without its -wal and -shm beside it (a read-only folder), a
            // WAL file can still be read as it was last checkpointed.
            closeFile(false);
            readable = openFile(readReason, Access::Immutable);
        }
        if (readable == OpenResult::Ok) {
            Log::warning("progress store: " + path_ + " can only be read (" + reason +
                         "); the saved progress is shown, but nothing will be saved this run");
            return true;
        }
        closeFile(false);
        readOnly_ = false;
    }
    if (result != OpenResult::Ok) {
        closeFile(false);
        if (!afterVanish)
            Log::error("progress store: cannot use the data folder '" + folder + "' (" + path_ + ": " + reason +
                       "); keeping progress in memory only for this run");
        // A disk too full to start the store on is a full disk all the same.
        if (tooFull && !diskFullTold_) {
            diskFullTold_ = true;
            if (diskFullListener_) diskFullListener_();
        }
        return false;
    }
    return true;
}

ProgressStore::OpenResult ProgressStore::openFile(std::string& reason, Access access) {
    openFailedFull_ = false;
    const bool readOnly = access != Access::ReadWrite;
    readOnly_ = readOnly;
    // NOMUTEX: the store lives on the main thread only.
    const int mode = readOnly ? SQLITE_OPEN_READONLY | SQLITE_OPEN_URI : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    const std::string name = readOnly ? fileUri(path_, access == Access::Immutable) : path_;
    int code = sqlite3_open_v2(name.c_str(), &db_, mode | SQLITE_OPEN_NOMUTEX, nullptr);
    if (code != SQLITE_OK) {
        reason = sqliteReason(db_, code);
        return isCorruption(code) ? OpenResult::Corrupt : OpenResult::Unusable;
    }
    sqlite3_extended_result_codes(db_, 1);
    if (!readOnly && sqlite3_db_readonly(db_, "main") == 1) {
        reason = "the file is read-only";
        return OpenResult::Unusable;
    }
    auto failed = [&](int failure) {
        openFailedFull_ = isDiskFull(failure);
        reason = oneLine(sqliteReason(db_, failure));
        return isCorruption(failure) ? OpenResult::Corrupt : OpenResult::Unusable;
    };

    // Everything up to the schema check only reads, so that a file we end up
    // moving aside goes exactly as it was found. The first statement reads
    // the header: garbage shows up here as "file is not a database".
    std::string text;
    if ((code = queryText(db_, "PRAGMA integrity_check(1)", text)) != SQLITE_OK) return failed(code);
    if (text != "ok") {
        reason = "integrity check failed: " + oneLine(text);
        return OpenResult::Corrupt;
    }
    std::string applicationId, schemaVersion, objectCount;
    if ((code = queryText(db_, "PRAGMA application_id", applicationId)) != SQLITE_OK) return failed(code);
    if ((code = queryText(db_, "PRAGMA user_version", schemaVersion)) != SQLITE_OK) return failed(code);
    if ((code = queryText(db_, "SELECT count(*) FROM sqlite_master", objectCount)) != SQLITE_OK) return failed(code);
    const bool fresh = objectCount == "0" && applicationId == "0" && schemaVersion == "0";
    if (!fresh && applicationId != std::to_string(kApplicationId)) {
        reason = "not a progress store: application id " + applicationId + ", " + objectCount + " schema objects";
        return OpenResult::Corrupt;
    }
    if (!fresh && schemaVersion != std::to_string(kSchemaVersion)) {
        reason = "unknown schema version " + schemaVersion + " (expected " + std::to_string(kSchemaVersion) + ")";
        return OpenResult::Corrupt;
    }
    if (readOnly) {
        if (fresh) {
            reason = "the file is read-only and holds no progress";
            return OpenResult::Unusable;
        }
        return loadRows(reason);
    }

    if ((code = queryText(db_, "PRAGMA journal_mode = WAL", text)) != SQLITE_OK) return failed(code);
    if (text != "wal")
        Log::warning("progress store: " + path_ + " runs in journal mode '" + text + "' (WAL is not available here)");
    // WAL with synchronous=NORMAL: a commit is appended to the -wal file
    // without an fsync. That survives the process being killed at any point
    // (the data is in the OS page cache and SQLite replays the WAL at the next
    // open), which is the failure a phone game meets when the OS kills it in
    // the background. Only a power cut can lose the last commits, never
    // corrupt the file. FULL would add an fsync to every frame that writes.
    if ((code = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr)) != SQLITE_OK)
        return failed(code);
    if ((code = sqlite3_exec(db_, kWalSizeLimit, nullptr, nullptr, nullptr)) != SQLITE_OK) return failed(code);

    if (fresh) {
        // A new (or empty) file.
        code = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr);
        if (code != SQLITE_OK) {
            OpenResult result = failed(code);
            if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return result;
        }
    }

    OpenResult result = loadRows(reason);
    if (result != OpenResult::Ok) return result;
    if (!prepareStatements(reason)) return OpenResult::Unusable;

    auto identify = [](const std::string& path) {
        FileId id;
        struct stat info {};
        if (::stat(path.c_str(), &info) == 0) {
            id.device = static_cast<std::uint64_t>(info.st_dev);
            id.inode = static_cast<std::uint64_t>(info.st_ino);
            id.exists = true;
        }
        return id;
    };
    mainId_ = identify(path_);
    walId_ = identify(path_ + "-wal");
    keepReserve();
    return OpenResult::Ok;
}

void ProgressStore::keepReserve() {
    const std::string reserve = path_ + kReserveSuffix;
    std::error_code ec;
    if (fs::file_size(reserve, ec) == kReserveBytes) return;
    // Real bytes, not a sparse file: the point is space that is taken.
    std::FILE* file = std::fopen(reserve.c_str(), "wb");
    bool ok = file != nullptr;
    const std::string block(4096, '\0');
    for (std::size_t written = 0; ok && written < kReserveBytes; written += block.size())
        ok = std::fwrite(block.data(), 1, block.size(), file) == block.size();
    if (file) ok = std::fclose(file) == 0 && ok;
    if (!ok) fs::remove(reserve, ec);  // no room for it now; the next open tries again
}

bool ProgressStore::releaseReserve() {
    std::error_code ec;
    if (!fs::remove(path_ + kReserveSuffix, ec)) return false;
    Log::warning("progress store: the disk is full; the space kept in reserve for " + path_ +
                 " was given up so that progress can still be saved");
    return true;
}

ProgressStore::OpenResult ProgressStore::loadRows(std::string& reason) {
    sqlite3_stmt* select = nullptr;
    int code = sqlite3_prepare_v2(db_, "SELECT key, value FROM progress", -1, &select, nullptr);
    if (code != SQLITE_OK) {
        // Our application id and version but not our table: a damaged schema.
        reason = "unexpected schema: " + oneLine(sqliteReason(db_, code));
        return OpenResult::Corrupt;
    }
    // Read everything first and merge only when the whole table was readable.
    Map rows;
    while ((code = sqlite3_step(select)) == SQLITE_ROW) {
        const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        Entry entry;
        const int type = sqlite3_column_type(select, 1);
        if (type == SQLITE_FLOAT) {
            // Only a hand-made table lets one in; a whole number is still one.
            const double number = sqlite3_column_double(select, 1);
            if (!(std::trunc(number) == number && number >= INT_MIN && number <= INT_MAX)) {
                Log::warning("progress store: ignoring key '" + key + "' in " + path_ + ": " +
                             std::to_string(number) + " is not a 32-bit integer");
                continue;
            }
            entry.number = static_cast<int>(number);
        } else if (type == SQLITE_INTEGER) {
            sqlite3_int64 number = sqlite3_column_int64(select, 1);
            if (number < INT_MIN || number > INT_MAX) {
                Log::warning("progress store: ignoring key '" + key + "' in " + path_ + ": " +
                             std::to_string(number) + " does not fit a 32-bit integer");
                continue;
            }
            entry.number = static_cast<int>(number);
        } else if (type != SQLITE_TEXT) {
            Log::warning("progress store: ignoring key '" + key + "' in " + path_ + ": it holds " +
                         (type == SQLITE_BLOB ? "a blob" : "no value") + ", neither a number nor text");
            continue;
        } else {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 1));
            entry.kind = Kind::String;
            entry.text.assign(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 1)));
        }
        rows.emplace(std::move(key), std::move(entry));
    }
    sqlite3_finalize(select);
    if (code != SQLITE_DONE) {
        reason = oneLine(sqliteReason(db_, code));
        return isCorruption(code) ? OpenResult::Corrupt : OpenResult::Unusable;
    }

    // Keys written before this open (or left pending by a failed commit) win
    // over the file; everything else is replaced by what the file holds.
    for (auto it = values_.begin(); it != values_.end();) {
        if (it->second.pending)
            ++it;
        else
            it = values_.erase(it);
    }
    if (!clearPending_) values_.merge(rows); // keys already in values_ stay as they are
    changed();
    return OpenResult::Ok;
}

bool ProgressStore::prepareStatements(std::string& reason) {
    struct {
        sqlite3_stmt** statement;
        const char* sql;
    } const statements[] = {
        {&begin_, "BEGIN IMMEDIATE"},
        {&commit_, "COMMIT"},
        {&rollback_, "ROLLBACK"},
        {&upsert_, "INSERT INTO progress (key, value) VALUES (?1, ?2) ON CONFLICT (key) DO UPDATE SET value = excluded.value"},
        {&delete_, "DELETE FROM progress WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM progress"},
    };
    for (const auto& [statement, sql] : statements) {
        int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
        if (code != SQLITE_OK) {
            reason = oneLine(sqliteReason(db_, code));
            return false;
        }
    }
    return true;
}

void ProgressStore::closeFile(bool checkpoint) {
    for (sqlite3_stmt** statement : {&begin_, &commit_, &rollback_, &upsert_, &delete_, &deleteAll_}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (!db_) return;
    // A file about to be moved aside must go as it was found: no checkpoint
    // of its WAL into it on the way out.
    if (!checkpoint) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

bool ProgressStore::moveAside(std::string& movedTo, bool& companionsMoved, std::string& reason) {
    const std::string base = path_ + ".corrupt-" + timestamp();
    for (int attempt = 1;; ++attempt) {
        movedTo = attempt == 1 ? base : base + "-" + std::to_string(attempt);
        bool taken = pathTaken(movedTo);
        for (const char* suffix : kCompanions) taken = taken || pathTaken(movedTo + suffix);
        if (!taken) break;
    }
    std::error_code ec;
    fs::rename(path_, movedTo, ec);
    if (ec) {
        reason = ec.message();
        return false;
    }
    // The WAL may hold the newest transactions of the old file: it travels
    // with it so that the pair can still be examined together.
    companionsMoved = false;
    for (const char* suffix : kCompanions) {
        if (!pathTaken(path_ + suffix)) continue;
        fs::rename(path_ + suffix, movedTo + suffix, ec);
        if (ec) {
            Log::warning("progress store: could not move " + path_ + suffix + " aside (" + ec.message() + ")");
            continue;
        }
        companionsMoved = true;
    }
    return true;
}

// ---------------------------------------------------------------------------
// Committing.

bool ProgressStore::fileVanished() const {
    auto same = [](const std::string& path, const FileId& expected) {
        struct stat info {};
        if (::stat(path.c_str(), &info) != 0) return false;
        return static_cast<std::uint64_t>(info.st_dev) == expected.device &&
               static_cast<std::uint64_t>(info.st_ino) == expected.inode;
    };
    if (!same(path_, mainId_)) return true;
    return walId_.exists && !same(path_ + "-wal", walId_);
}

void ProgressStore::recoverVanishedFile() {
    if (!lostFile_) {
        // Closing checkpoints our WAL into the file we still hold open and
        // takes the WAL away, so no stale WAL is left to meet a new file.
        closeFile(true);
        lostFile_ = true;
        std::string what = "was removed";
        if (pathTaken(path_)) {
            // Someone put another file there: keep it, under a new name.
            std::string movedTo, moveError;
            bool companionsMoved = false;
            what = moveAside(movedTo, companionsMoved, moveError)
                       ? "was replaced by another file (moved that one to " + movedTo + ")"
                       : "was replaced by another file (which could not be moved aside: " + moveError + ")";
        }
        // Memory is all that is left of the progress: it all goes to the new
        // file, which must end up holding exactly what memory holds.
        clearPending_ = true;
        std::size_t count = 0;
        for (auto it = values_.begin(); it != values_.end(); ++it) {
            if (!it->second.present) continue;
            markPending(it);
            ++count;
        }
        Log::error("progress store: " + path_ + " " + what + " while the game ran; writing all " +
                   std::to_string(count) + " values to a new file there");
    }
    if (openAt(folder_, true)) lostFile_ = false;
}

bool ProgressStore::writeTransaction(std::string& reason, int& code) {
    code = SQLITE_OK;
    auto run = [&](sqlite3_stmt* statement) {
        code = sqlite3_step(statement);
        sqlite3_reset(statement);
        return code == SQLITE_DONE;
    };
    auto fail = [&] {
        reason = oneLine(sqliteReason(db_, code));
        if (!sqlite3_get_autocommit(db_)) {
            sqlite3_step(rollback_);
            sqlite3_reset(rollback_);
        }
        return false;
    };

    if (!run(begin_)) return fail();
    if (clearPending_ && !run(deleteAll_)) return fail();
    for (const Map::iterator& it : pending_) {
        const std::string& key = it->first;
        const Entry& entry = it->second;
        // Map keys and values stay put until the transaction ends, so SQLite
        // may read them in place.
        if (!entry.present) {
            sqlite3_bind_text64(delete_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
            if (!run(delete_)) return fail();
            continue;
        }
        sqlite3_bind_text64(upsert_, 1, key.data(), key.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (entry.kind == Kind::Int)
            sqlite3_bind_int(upsert_, 2, entry.number);
        else
            sqlite3_bind_text64(upsert_, 2, entry.text.data(), entry.text.size(), SQLITE_STATIC, SQLITE_UTF8);
        if (!run(upsert_)) return fail();
    }
    if (!run(commit_)) return fail();
    return true;
}

bool ProgressStore::commitOnce(std::string& reason) {
    int code = SQLITE_OK;
    if (writeTransaction(reason, code)) return true;
    if (!isDiskFull(code)) return false;
    // Much of a full disk's last space may be our own WAL: fold its frames
    // into the file, cut it to nothing and try once more. Folding may itself
    // need room in the file; the space kept in reserve is given up for it.
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr) != SQLITE_OK &&
        releaseReserve())
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    if (writeTransaction(reason, code)) return true;
    if (isDiskFull(code)) {
        nextDiskFullTry_ = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        if (!diskFullTold_) {
            diskFullTold_ = true;
            if (diskFullListener_) diskFullListener_();
        }
    }
    return false;
}

void ProgressStore::commitPending() {
    if (!hasPendingChanges() || readOnly_) return;
    if (lostFile_) {
        recoverVanishedFile();
    } else if (db_ && fileVanished()) {
        recoverVanishedFile();
    }
    if (!db_) return; // in memory: the writes wait for a file

    std::string reason;
    if (!commitOnce(reason)) {
        if (!commitFailing_)
            Log::error("progress store: could not commit " + std::to_string(pending_.size()) + " changes to " +
                       path_ + " (" + reason + "); keeping them in memory and retrying at the next commit");
        commitFailing_ = true;
        return;
    }
    for (const Map::iterator& it : pending_) {
        if (it->second.present)
            it->second.pending = false;
        else
            values_.erase(it);
    }
    pending_.clear();
    clearPending_ = false;
    changed();
    ++commitCount_;
    if (!walId_.exists) {
        struct stat info {};
        if (::stat((path_ + "-wal").c_str(), &info) == 0)
            walId_ = {static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino), true};
    }
    if (commitFailing_) {
        Log::info("progress store: committed to " + path_ + " again");
        commitFailing_ = false;
    }
    if (diskFullTold_) keepReserve();  // room again: put the reserve back for the next time
    diskFullTold_ = false;
}

void ProgressStore::commitAtFrameEnd() {
    if (!hasPendingChanges()) return;
    // A full disk is retried once a second, not every frame: each try may
    // checkpoint the WAL, which is an fsync.
    if (diskFullTold_ && std::chrono::steady_clock::now() < nextDiskFullTry_) return;
    commitPending();
}

void ProgressStore::save() { commitPending(); }

void ProgressStore::close() {
    commitPending();
    if (readOnly_ && hasPendingChanges())
        Log::warning("progress store: " + path_ + " can only be read; this run's changes were not saved");
    else if (hasPendingChanges() && (db_ || lostFile_))
        Log::error("progress store: closing " + path_ + " with changes that could not be written");
    closeFile(true);
    lostFile_ = false;
    commitFailing_ = false;
    readOnly_ = false;
    folder_.clear();
    path_.clear();
    mainId_ = {};
    walId_ = {};
}

} // namespace pd
