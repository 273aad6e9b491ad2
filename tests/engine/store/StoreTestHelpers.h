#pragma once
// Small helpers shared by the progress store tests: a fresh folder per test,
// whole-file reads and writes, and a look into the WAL file.

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pd::testing_store {

namespace fs = std::filesystem;

// A new, empty folder under the test temp dir, removed with everything in it
// when the test ends.
class TempFolder {
public:
    TempFolder() {
        std::string base = ::testing::TempDir();
        if (base.empty() || base.back() != '/') base += '/';
        std::string pattern = base + "progress-store-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (::mkdtemp(buffer.data()) == nullptr) ADD_FAILURE() << "mkdtemp failed for " << pattern;
        path_ = buffer.data();
    }
    ~TempFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return (fs::path(path_) / name).string(); }
    std::string db() const { return file("progress.db"); }

private:
    std::string path_;
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Deterministic garbage: no SQLite header, no structure.
inline std::string garbage(std::size_t size, std::uint32_t seed) {
    std::string bytes(size, '\0');
    for (char& c : bytes) {
        seed = seed * 1664525u + 1013904223u;
        c = static_cast<char>(seed >> 24);
    }
    return bytes;
}

// Number of committed transactions in a WAL file: frames of the current WAL
// generation (salts equal to the header's) whose "database size after
// commit" field is set. Only the commit frame of a transaction has it.
inline int walCommitCount(const std::string& walPath) {
    const std::string wal = readBytes(walPath);
    auto be32 = [&](std::size_t at) {
        return (std::uint32_t(std::uint8_t(wal[at])) << 24) | (std::uint32_t(std::uint8_t(wal[at + 1])) << 16) |
               (std::uint32_t(std::uint8_t(wal[at + 2])) << 8) | std::uint32_t(std::uint8_t(wal[at + 3]));
    };
    if (wal.size() < 32) return 0;
    const std::uint32_t pageSize = be32(8);
    const std::uint32_t salt1 = be32(16), salt2 = be32(20);
    int commits = 0;
    for (std::size_t frame = 32; frame + 24 + pageSize <= wal.size(); frame += 24 + pageSize) {
        if (be32(frame + 8) != salt1 || be32(frame + 12) != salt2) break;
        if (be32(frame + 4) != 0) ++commits;
    }
    return commits;
}

// Log lines written since `from` that contain `text`.
inline std::vector<std::string> logLinesSince(std::size_t from, const std::string& text) {
    std::vector<std::string> found;
    for (const std::string& line : Log::linesSince(from))
        if (line.find(text) != std::string::npos) found.push_back(line);
    return found;
}

} // namespace pd::testing_store
