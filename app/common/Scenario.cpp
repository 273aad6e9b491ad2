/*
 * Runs scenario scripts line by line and keeps the pass and fail counts. Each line is split into
 * tokens, matched to a handler in a table shared by the whole process, and passed on without the
 * words that formed the key. Handlers report expectations through pass() and fail(), and return
 * false only for a script error, which ends the run. The final summary and exit status come from
 * the same counters, which a runner keeps from one runLines() call to the next.
 */
#include "app/common/Scenario.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <mutex>

#include "app/common/GameSession.h"
#include "app/common/ScenarioCommands.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace pd {

namespace {
// A local static, because other files add commands during static initialization, possibly before
// this file's own globals would exist.
std::map<std::string, ScenarioCommand>& commandTable() {
    static std::map<std::string, ScenarioCommand> table;
    return table;
}
}  // namespace

// Tries the narrowest reading first. `5` becomes an integer; for `2.5` strtoll stops at the dot
// and strtod then takes it all; `30f` satisfies neither and stays a string.
Value Token::value() const {
    if (quoted) return Value::fromString(text);
    if (text == "true") return Value::fromBool(true);
    if (text == "false") return Value::fromBool(false);
    if (!text.empty()) {
        char* end = nullptr;
        long long i = std::strtoll(text.c_str(), &end, 10);
        // The parse counts only if it used up the whole text, that is, if it stopped at the
        // terminator.
        if (*end == '\0') return Value::fromInt(i);
        double d = std::strtod(text.c_str(), &end);
        if (*end == '\0') return Value::fromFloat(d);
    }
    return Value::fromString(text);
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
        // Tested only where a word would begin, so `a#b` stays one word while `a #b` ends after
        // `a`.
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
                    // The closing quote ends the token even without a space after it: "a"b gives
                    // two tokens.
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
    // The core commands are added once per process, however many runners are created.
    static std::once_flag once;
    std::call_once(once, registerCoreScenarioCommands);
}

void ScenarioRunner::addCommand(const std::string& key, ScenarioCommand command) {
    // A later registration under the same key replaces the earlier one.
    commandTable()[key] = std::move(command);
}

void ScenarioRunner::fail(const std::string& expected, const std::string& found) {
    ++failed_;
    // Uses the file and line that runLines() last set, so it points at the command being run.
    std::printf("%s:%d: expected %s, found %s\n", file_.c_str(), line_, expected.c_str(), found.c_str());
    std::fflush(stdout);
}

void ScenarioRunner::print(const std::string& text) {
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
}

int ScenarioRunner::runFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        std::printf("%s: cannot open the scenario file\n", path.c_str());
        std::printf("0 passed, 1 failed\n");
        // A file that cannot be opened gives status 2, apart from the 1 that runLines() returns
        // for failures and script errors.
        return 2;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return runLines(path, lines);
}

int ScenarioRunner::runLines(const std::string& name, const std::vector<std::string>& lines) {
    file_ = name;
    bool scriptError = false;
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
        auto& table = commandTable();
        ScenarioCommand* command = nullptr;
        std::size_t used = 0;
        // Longer keys are tried first. `expect no ad` matches with three words and leaves no
        // arguments, while `expect text /Root "Hi"` falls back to `expect` and passes on three. A
        // quoted word never becomes part of a longer key, so quoted text cannot pick a command by
        // accident.
        if (tokens.size() >= 3 && !tokens[0].quoted && !tokens[1].quoted && !tokens[2].quoted) {
            auto it = table.find(tokens[0].text + " " + tokens[1].text + " " + tokens[2].text);
            if (it != table.end()) {
                command = &it->second;
                used = 3;
            }
        }
        if (!command && tokens.size() >= 2 && !tokens[0].quoted && !tokens[1].quoted) {
            auto it = table.find(tokens[0].text + " " + tokens[1].text);
            if (it != table.end()) {
                command = &it->second;
                used = 2;
            }
        }
        if (!command) {
            auto it = table.find(tokens[0].text);
            if (it != table.end()) {
                command = &it->second;
                used = 1;
            }
        }
        if (!command) {
            std::printf("%s:%d: script error: unknown command '%s'\n", file_.c_str(), line_, tokens[0].text.c_str());
            scriptError = true;
            break;
        }
        // The other commands may use session().engine(), which dereferences a null pointer before
        // the first launch.
        if (!session_.running() && tokens[0].text != "launch" && tokens[0].text != "setting") {
            std::printf("%s:%d: script error: the game is not running; start with 'launch'\n", file_.c_str(), line_);
            scriptError = true;
            break;
        }
        std::vector<Token> args(tokens.begin() + static_cast<long>(used), tokens.end());
        if (!(*command)(*this, args, error)) {
            std::printf("%s:%d: script error: %s\n", file_.c_str(), line_, error.c_str());
            scriptError = true;
            break;
        }
    }
    // A script error adds one failure, so the status cannot be 0 even if every expectation before
    // it passed.
    if (scriptError) ++failed_;
    std::printf("%d passed, %d failed\n", passed_, failed_);
    std::fflush(stdout);
    return failed_ == 0 ? 0 : 1;
}

}  // namespace pd
