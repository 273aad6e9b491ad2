#pragma once
// The scenario language: one command a line, driving the game the way a
// player would and checking what the game shows. A failed expectation is
// counted and the run goes on; a script error stops it.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Value.h"

namespace pd {

class GameSession;

struct Token {
    std::string text;
    bool quoted = false;
    // Integers, decimals written out (no exponent, nan or inf), true/false;
    // anything else, and every quoted word, is a string.
    Value value() const;
};

// An optional sign, digits, and an optional fraction: "12", "-0.5", "2.".
bool isPlainDecimal(const std::string& text);

// Splits a line into words; quoted words keep spaces, \" is a quote, and #
// outside quotes starts a comment. False with `error` on an unclosed quote.
bool tokenizeLine(const std::string& line, std::vector<Token>& out, std::string& error);

class ScenarioRunner;

// A command handler: returns false on a script error (with `error` set).
using ScenarioCommand = std::function<bool(ScenarioRunner&, const std::vector<Token>& args, std::string& error)>;

// Most commands need the running game; a few also work before the first
// launch, where they prepare it (store, setting, network, ads, load).
enum class CommandScope { RunningGame, BeforeLaunchToo };

class ScenarioRunner {
public:
    explicit ScenarioRunner(GameSession& session);

    // Runs every line of the file; returns the exit status (0 only when
    // nothing failed and no script error occurred). A file that cannot be
    // read, a folder, or one with no command is an error (status 2).
    int runFile(const std::string& path);
    int runLines(const std::string& name, const std::vector<std::string>& lines);

    // Commands are keyed by their first word, or by their first two or
    // three words ("expect ad", "expect no ad"); the longest key wins.
    static void addCommand(const std::string& key, ScenarioCommand command,
                           CommandScope scope = CommandScope::RunningGame);

    // For command handlers.
    GameSession& session() { return session_; }
    void pass() { ++passed_; }
    void fail(const std::string& expected, const std::string& found);
    void print(const std::string& text);
    std::size_t& logCursor() { return logCursor_; }
    int passed() const { return passed_; }
    int failed() const { return failed_; }

private:
    GameSession& session_;
    std::string file_;
    int line_ = 0;
    int passed_ = 0;
    int failed_ = 0;
    std::size_t logCursor_ = 0;
};

}  // namespace pd
