#pragma once
// The debug log. Every line is kept in memory so tests and scenarios can ask
// what was written; lines of the echo level and above also go to stderr.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace pd {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void info(std::string_view line);
    static void warning(std::string_view line);
    static void error(std::string_view line);
    static void write(LogLevel level, std::string_view line);

    // Logs a line once per process for a given key (repeated faults stay quiet).
    static void errorOnce(std::string_view key, std::string_view line);
    static void warningOnce(std::string_view key, std::string_view line);

    // The lines still kept: a long run keeps only the most recent ones, so
    // lines()[i] is the line numbered retainedFrom() + i.
    static const std::vector<std::string>& lines();
    static std::size_t retainedFrom();
    // Every line ever written, kept or not: a position for containsSince.
    static std::size_t lineCount();
    // The kept lines written at or after line `from` (a lineCount() taken earlier).
    static std::vector<std::string> linesSince(std::size_t from);
    // True when a kept line containing `text` was written at or after line `from`.
    static bool containsSince(std::string_view text, std::size_t from);
    static void clear();
    // All lines (true) or none (false): tests that provoke faults on purpose.
    static void setEcho(bool echo);
    // Lines of `minimum` and above reach stderr. Front ends never go above
    // Warning: a fault must be seen even in a quiet run.
    static void setEchoLevel(LogLevel minimum);
};

}  // namespace pd
