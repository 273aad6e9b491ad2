/*
 * Keeps the log in one process-wide state, where each line has a running number: the count of
 * lines dropped so far plus its index in the kept vector. Writing trims the front and raises that
 * count together, so a position taken earlier still points at the same line. The once-only calls
 * pass a key filter first and then go through the ordinary write.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <mutex>
#include <set>

namespace pd {
namespace {

// The log is the one piece of engine state that worker threads (HTTP, the
// test ad network) may write to, so it carries its own lock.
// A session that runs for hours must not grow with its log: past the limit
// the oldest half is dropped at once, which keeps trimming rare.
constexpr std::size_t kKeptLines = 200000;

struct LogState {
    std::mutex mutex;
    std::vector<std::string> lines;
    std::size_t dropped = 0;
    std::set<std::string, std::less<>> onceKeys;
    bool echo = true;
    LogLevel echoFrom = LogLevel::Info;
};

LogState& state() {
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning: return "[warning] ";
        case LogLevel::Error: return "[error] ";
        default: return "";
    }
}

}  // namespace

void Log::write(LogLevel level, std::string_view line) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // With 200000 lines kept, the first 100000 go and `dropped` grows by as many; the new line
    // then makes 100001.
    if (s.lines.size() >= kKeptLines) {
        std::size_t drop = kKeptLines / 2;
        s.lines.erase(s.lines.begin(), s.lines.begin() + static_cast<long>(drop));
        s.dropped += drop;
    }
    s.lines.emplace_back(line);
    // A string_view need not end in a zero byte, so the length is passed explicitly.
    if (s.echo && level >= s.echoFrom) std::fprintf(stderr, "%s%.*s\n", prefix(level), static_cast<int>(line.size()), line.data());
}

void Log::info(std::string_view line) { write(LogLevel::Info, line); }
void Log::warning(std::string_view line) { write(LogLevel::Warning, line); }
void Log::error(std::string_view line) { write(LogLevel::Error, line); }

// The lock is released on return, before the caller writes: write() takes the same mutex, which is
// not recursive.
static bool firstTime(std::string_view key) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.onceKeys.emplace(key).second;
}

void Log::errorOnce(std::string_view key, std::string_view line) {
    if (firstTime(key)) error(line);
}

void Log::warningOnce(std::string_view key, std::string_view line) {
    if (firstTime(key)) warning(line);
}

const std::vector<std::string>& Log::lines() { return state().lines; }

std::size_t Log::retainedFrom() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.dropped;
}

std::size_t Log::lineCount() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    return s.dropped + s.lines.size();
}

std::vector<std::string> Log::linesSince(std::size_t from) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // With 100000 dropped, position 100005 is index 5. An older position starts at 0, since the
    // unsigned subtraction would wrap.
    std::size_t first = from > s.dropped ? from - s.dropped : 0;
    if (first >= s.lines.size()) return {};
    return {s.lines.begin() + static_cast<long>(first), s.lines.end()};
}

bool Log::containsSince(std::string_view text, std::size_t from) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    for (std::size_t i = from > s.dropped ? from - s.dropped : 0; i < s.lines.size(); ++i)
        if (s.lines[i].find(text) != std::string::npos) return true;
    return false;
}

void Log::clear() {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    // Cleared lines count as dropped, so lineCount() does not go back and earlier positions stay
    // valid.
    s.dropped += s.lines.size();
    s.lines.clear();
    s.onceKeys.clear();
}

void Log::setEcho(bool echo) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
    // Also undoes an earlier setEchoLevel().
    s.echoFrom = LogLevel::Info;
}

void Log::setEchoLevel(LogLevel minimum) {
    LogState& s = state();
    std::lock_guard lock(s.mutex);
    s.echo = true;
    s.echoFrom = minimum;
}

}  // namespace pd
