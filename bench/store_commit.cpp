// What a frame that changed 50 keys costs at its end: 50 writes committed
// through ProgressStore, against the same transaction done with raw prepared
// sqlite3 statements on the same kind of file. Goal: the store within 1.5x of
// the raw baseline.
//
// Both sides use WAL with synchronous=NORMAL, the store's own setting: a
// commit is an append to the -wal file without an fsync, which survives a
// killed process (what the store's SIGKILL test checks) and costs a frame
// microseconds, not the milliseconds of an fsync per commit (FULL).
//
// Run: build/release/bench/bench_store_commit. BM_RawPreparedCommit and
// BM_StoreCommit give each side's own figure; BM_StoreVersusRawInterleaved
// measures both in the same iterations and reports "ratio" (store over raw),
// and the last line says "ratio store/raw = X".

#include "engine/core/Log.h"
#include "engine/store/ProgressStore.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int kWrites = 50;

std::vector<std::string> benchKeys() {
    std::vector<std::string> keys;
    for (int i = 0; i < kWrites; ++i) keys.push_back("ShirtsOwned" + std::to_string(i));
    return keys;
}

struct BenchFolder {
    BenchFolder() {
        const char* tmp = getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/store-bench-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data())) path = buffer.data();
    }
    ~BenchFolder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    std::string path;
};

// The same 50-write transaction done by hand: prepared statements kept open,
// one BEGIN/COMMIT, one UPSERT per key, on a file set up like the store's.
class RawWriter {
public:
    explicit RawWriter(const std::string& folder) {
        const std::string path = folder + "/progress.db";
        ok_ = sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                              nullptr) == SQLITE_OK &&
              sqlite3_exec(db_,
                           "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
                           "CREATE TABLE progress (key TEXT PRIMARY KEY NOT NULL,"
                           " value NOT NULL CHECK (typeof(value) IN ('integer', 'text'))) WITHOUT ROWID;",
                           nullptr, nullptr, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v3(db_, "BEGIN IMMEDIATE", -1, SQLITE_PREPARE_PERSISTENT, &begin_, nullptr) ==
                  SQLITE_OK &&
              sqlite3_prepare_v3(db_, "COMMIT", -1, SQLITE_PREPARE_PERSISTENT, &commit_, nullptr) == SQLITE_OK &&
              sqlite3_prepare_v3(db_,
                                 "INSERT INTO progress (key, value) VALUES (?1, ?2)"
                                 " ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                                 -1, SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) == SQLITE_OK;
    }
    ~RawWriter() {
        sqlite3_finalize(begin_);
        sqlite3_finalize(commit_);
        sqlite3_finalize(upsert_);
        sqlite3_close(db_);
    }
    bool ok() const { return ok_; }

    bool commit(const std::vector<std::string>& keys, int round) {
        bool ok = sqlite3_step(begin_) == SQLITE_DONE;
        sqlite3_reset(begin_);
        for (int i = 0; i < kWrites; ++i) {
            sqlite3_bind_text64(upsert_, 1, keys[i].data(), keys[i].size(), SQLITE_STATIC, SQLITE_UTF8);
            sqlite3_bind_int(upsert_, 2, round * kWrites + i);
            ok = sqlite3_step(upsert_) == SQLITE_DONE && ok;
            sqlite3_reset(upsert_);
        }
        ok = sqlite3_step(commit_) == SQLITE_DONE && ok;
        sqlite3_reset(commit_);
        return ok;
    }

private:
    sqlite3* db_ = nullptr;
    sqlite3_stmt* begin_ = nullptr;
    sqlite3_stmt* commit_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    bool ok_ = false;
};

// What a frame does: 50 writes, then the end-of-frame commit.
void storeFrame(pd::ProgressStore& store, const std::vector<std::string>& keys, int round) {
    for (int i = 0; i < kWrites; ++i) store.setInt(keys[i], round * kWrites + i);
    store.commitPending();
}

// Figures of the last run of the interleaved benchmark, for the final line.
double ratioSeen = 0, storeMicros = 0, rawMicros = 0;

struct FinalLine {
    ~FinalLine() {
        if (ratioSeen > 0)
            std::printf("ratio store/raw = %.3f (store %.1f us, raw %.1f us per commit of %d writes; goal <= 1.5)\n",
                        ratioSeen, storeMicros, rawMicros, kWrites);
    }
} finalLine;

void BM_RawPreparedCommit(benchmark::State& state) {
    BenchFolder folder;
    RawWriter raw(folder.path);
    if (!raw.ok()) state.SkipWithError("raw open failed");
    const std::vector<std::string> keys = benchKeys();
    int round = 0;
    for (auto _ : state)
        if (!raw.commit(keys, ++round)) state.SkipWithError("raw commit failed");
    state.SetItemsProcessed(state.iterations() * kWrites);
}

void BM_StoreCommit(benchmark::State& state) {
    BenchFolder folder;
    pd::ProgressStore store;
    if (!store.open(folder.path)) state.SkipWithError("store open failed");
    const std::vector<std::string> keys = benchKeys();
    int round = 0;
    for (auto _ : state) storeFrame(store, keys, ++round);
    if (store.hasPendingChanges()) state.SkipWithError("store commit failed");
    state.SetItemsProcessed(state.iterations() * kWrites);
}

// The ratio itself: one raw commit and one store frame per iteration, each
// timed on its own, so that both see the same machine at the same moment
// (separate runs on a busy machine drift by more than the difference).
void BM_StoreVersusRawInterleaved(benchmark::State& state) {
    BenchFolder rawFolder, storeFolder;
    RawWriter raw(rawFolder.path);
    pd::ProgressStore store;
    if (!raw.ok() || !store.open(storeFolder.path)) state.SkipWithError("open failed");
    const std::vector<std::string> keys = benchKeys();
    using Clock = std::chrono::steady_clock;
    Clock::duration rawTime{}, storeTime{};
    int round = 0;
    for (auto _ : state) {
        ++round;
        // Alternate who goes first, so neither always finds warm caches.
        for (int turn = 0; turn < 2; ++turn) {
            const auto started = Clock::now();
            if ((turn == 0) == (round % 2 == 0)) {
                raw.commit(keys, round);
                rawTime += Clock::now() - started;
            } else {
                storeFrame(store, keys, round);
                storeTime += Clock::now() - started;
            }
        }
    }
    if (store.hasPendingChanges()) state.SkipWithError("store commit failed");
    const double iterations = static_cast<double>(state.iterations());
    rawMicros = std::chrono::duration<double, std::micro>(rawTime).count() / iterations;
    storeMicros = std::chrono::duration<double, std::micro>(storeTime).count() / iterations;
    ratioSeen = rawMicros > 0 ? storeMicros / rawMicros : 0;
    state.counters["raw_us"] = rawMicros;
    state.counters["store_us"] = storeMicros;
    state.counters["ratio"] = ratioSeen;
}

// A frame that rewrites the same 50 values: must cost next to nothing.
void BM_StoreUnchangedWrites(benchmark::State& state) {
    BenchFolder folder;
    pd::ProgressStore store;
    if (!store.open(folder.path)) state.SkipWithError("store open failed");
    const std::vector<std::string> keys = benchKeys();
    for (int i = 0; i < kWrites; ++i) store.setInt(keys[i], i);
    store.commitPending();
    for (auto _ : state) {
        for (int i = 0; i < kWrites; ++i) store.setInt(keys[i], i);
        store.commitPending();
    }
    if (store.hasPendingChanges()) state.SkipWithError("unchanged writes left something pending");
    state.SetItemsProcessed(state.iterations() * kWrites);
}

BENCHMARK(BM_RawPreparedCommit)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_StoreCommit)->UseRealTime()->MinTime(1.0);
BENCHMARK(BM_StoreVersusRawInterleaved)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_StoreUnchangedWrites);

} // namespace

BENCHMARK_MAIN();
