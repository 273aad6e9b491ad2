/*
 * Turns scenario lines into handler calls and keeps the score. Each line is split into tokens, the
 * longest matching key picks the handler from a table shared by all runners, and the remaining
 * tokens become its arguments. Handlers report in two ways: pass() and fail() count an expectation
 * and let the run go on, while returning false ends the file as a script error. Commands must be
 * in the table before the lines that use them run; other files add theirs through addCommand, and
 * the core ones arrive with the first runner.
 */
#include "app/common/Scenario.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>

#include "app/common/GameSession.h"
#include "app/common/ScenarioCommands.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace pd {

namespace {
struct CommandEntry {
    ScenarioCommand run;
    CommandScope scope;
};

// The table is a local static so that it exists on first use, even when another file registers
// commands during its own static initialization.
std::map<std::string, CommandEntry>& commandTable() {
    static std::map<std::string, CommandEntry> table;
    return table;
}

// The entry for the longest key that the line's first unquoted words spell.
const CommandEntry* findCommand(const std::vector<Token>& tokens, std::size_t& used) {
    const auto& table = commandTable();
    // Three words is the longest key that can be found; a longer one could be registered but would
    // not match. For "ads fill true" the three-word try misses, "ads fill" hits, `used` becomes 2
    // and the handler receives just "true". An empty list starts at 0 and ends the loop at once.
    for (std::size_t words = std::min<std::size_t>(3, tokens.size()); words >= 1; --words) {
        std::string key;
        bool plain = true;
        for (std::size_t i = 0; i < words; ++i) {
            plain = plain && !tokens[i].quoted;
            key += (i ? " " : "") + tokens[i].text;
        }
        // A quoted word cannot be part of a key, so this length is skipped and a shorter one is
        // tried.
        if (!plain) continue;
        if (auto it = table.find(key); it != table.end()) {
            used = words;
            return &it->second;
        }
    }
    return nullptr;
}
}  // namespace

bool isPlainDecimal(const std::string& text) {
    std::size_t i = (!text.empty() && (text[0] == '-' || text[0] == '+')) ? 1 : 0;
    std::size_t digits = 0;
    while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) ++i, ++digits;
    }
    // At least one digit is required, on either side of the point, and nothing may follow: ".5"
    // and "2." pass, while "-", "." and "1e5" do not.
    return digits > 0 && i == text.size();
}

Value Token::value() const {
    if (quoted) return Value::fromString(text);
    if (text == "true") return Value::fromBool(true);
    if (text == "false") return Value::fromBool(false);
    if (!isPlainDecimal(text)) return Value::fromString(text);
    if (text.find('.') == std::string::npos) {
        // strtoll leaves errno alone on success, so an older ERANGE would be mistaken for this
        // call's. An integer too large for long long falls through and becomes a float instead.
        errno = 0;
        long long i = std::strtoll(text.c_str(), nullptr, 10);
        if (errno != ERANGE) return Value::fromInt(i);
    }
    double d = std::strtod(text.c_str(), nullptr);
    // A number with so many digits that it overflows to infinity stays a string.
    return std::isfinite(d) ? Value::fromFloat(d) : Value::fromString(text);
}

bool tokenizeLine(const std::string& line, std::vector<Token>& out, std::string& error) {
    out.clear();
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++i;
            continue;
        }
        // Checked only where a word begins, so a#b is one word while a #b drops the rest of the
        // line.
        if (c == '#') break;
        Token token;
        if (c == '"') {
            token.quoted = true;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                if (line[i] == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
                    token.text += line[i + 1];
                    i += 2;
                    continue;
                }
                if (line[i] == '"') {
                    closed = true;
                    // The closing quote ends the token even with no space after it: "a"b gives two
                    // tokens, a quoted a and a plain b.
                    ++i;
                    break;
                }
                token.text += line[i++];
            }
            if (!closed) {
                error = "unclosed quote";
                return false;
            }
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') token.text += line[i++];
        }
        out.push_back(std::move(token));
    }
    return true;
}

ScenarioRunner::ScenarioRunner(GameSession& session) : session_(session) {
    // The table is shared, so the core commands are registered once per process, not once per
    // runner.
    static std::once_flag once;
    std::call_once(once, registerCoreScenarioCommands);
}

void ScenarioRunner::addCommand(const std::string& key, ScenarioCommand command, CommandScope scope) {
    // Registering a key again replaces the earlier handler and scope.
    commandTable()[key] = {std::move(command), scope};
}

void ScenarioRunner::fail(const std::string& expected, const std::string& found) {
    ++failed_;
    std::printf("%s:%d: expected %s, found %s\n", file_.c_str(), line_, expected.c_str(), found.c_str());
    // Flushed at once, so the line is already out if the game ends the process later.
    std::fflush(stdout);
}

void ScenarioRunner::print(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

namespace {
int fileError(const std::string& path, const char* what) {
    std::printf("%s: %s\n", path.c_str(), what);
    std::printf("0 passed, 1 failed\n");
    std::fflush(stdout);
    return 2;
}
}  // namespace

int ScenarioRunner::runFile(const std::string& path) {
    std::error_code ec;
    // Tested before opening, since on some platforms a folder opens like a file and only the
    // reading fails.
    if (std::filesystem::is_directory(path, ec)) return fileError(path, "is a folder, not a scenario file");
    std::ifstream in(path);
    if (!in) return fileError(path, "cannot open the scenario file");
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // getline stops at the end of the file and on a read error alike; bad() tells the second
    // apart, so a partly read scenario is not run.
    if (in.bad()) return fileError(path, "cannot read the scenario file");
    return runLines(path, lines);
}

int ScenarioRunner::runLines(const std::string& name, const std::vector<std::string>& lines) {
    // The counters and the log cursor are not reset here. A runner used for several files prints
    // running totals, and a failure in an earlier file keeps the status at 1 for the later ones.
    file_ = name;
    bool scriptError = false;
    int commands = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        line_ = static_cast<int>(n + 1);
        std::vector<Token> tokens;
        std::string error;
        if (!tokenizeLine(lines[n], tokens, error)) {
            std::printf("%s:%d: script error: %s\n", file_.c_str(), line_, error.c_str());
            scriptError = true;
            break;
        }
        if (tokens.empty()) continue;
        ++commands;
        std::size_t used = 0;
        const CommandEntry* command = findCommand(tokens, used);
        if (!command) {
            std::printf("%s:%d: script error: unknown command '%s'\n", file_.c_str(), line_, tokens[0].text.c_str());
            scriptError = true;
            break;
        }
        // Stops handlers that call session().engine() from running while there is no engine.
        if (!session_.running() && command->scope == CommandScope::RunningGame) {
            std::printf("%s:%d: script error: the game is not running; start with 'launch'\n", file_.c_str(), line_);
            scriptError = true;
            break;
        }
        std::vector<Token> args(tokens.begin() + static_cast<long>(used), tokens.end());
        // False means the line itself was unusable. A failed expectation returns true after
        // calling fail(), so the loop carries on.
        if (!command->run(*this, args, error)) {
            std::printf("%s:%d: script error: %s\n", file_.c_str(), line_, error.c_str());
            scriptError = true;
            break;
        }
    }
    // What this file prepared does not reach the next file's launch.
    session_.dropPreparations();
    if (!scriptError && commands == 0) {
        // A file of blanks and comments tests nothing; passing it would hide a lost scenario.
        std::printf("%s: script error: the scenario holds no command\n", file_.c_str());
        std::printf("0 passed, 1 failed\n");
        std::fflush(stdout);
        return 2;
    }
    // A script error adds one failure to the total: three passes followed by a bad line print "3
    // passed, 1 failed" and return 1. Status 2 is kept for files that could not be read or hold no
    // command.
    if (scriptError) ++failed_;
    std::printf("%d passed, %d failed\n", passed_, failed_);
    std::fflush(stdout);
    return failed_ == 0 ? 0 : 1;
}

}  // namespace pd
