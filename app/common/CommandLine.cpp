/*
 * Steps through the arguments with a single index that next() and value() both advance, so a
 * flag's value is consumed and does not come back as an argument. A front end calls next() first,
 * then offers the current argument to takeSessionOption, which fills the options or leaves the
 * argument to the caller.
 */
#include "app/common/CommandLine.h"

#include <cstdio>
#include <cstdlib>

#include "app/common/GameSession.h"

namespace pd {

bool CommandLine::next() {
    // The index starts at 0 and is raised before use, so the first call lands on argv_[1] and
    // skips the program name.
    if (++index_ >= argc_) return false;
    current_ = argv_[index_];
    return true;
}

std::string CommandLine::value() {
    if (index_ + 1 >= argc_) {
        std::fprintf(stderr, "%s needs a value\n", current_.c_str());
        std::exit(2);
    }
    return argv_[++index_];
}

void CommandLine::fail(const std::string& message) {
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(2);
}

bool CommandLine::takeSessionOption(SessionOptions& options) {
    if (current_ == "--data") {
        options.dataFolder = value();
        // An empty name would quietly fall back to the player's own profile.
        if (options.dataFolder.empty()) fail("--data needs a folder name; it was given an empty one");
    } else if (current_ == "--data-root") {
        options.dataRoot = value();
        if (options.dataRoot.empty()) fail("--data-root needs a folder name; it was given an empty one");
    } else if (current_ == "--set") {
        std::string assignment = value();
        const auto eq = assignment.find('=');
        // "=5" is refused for its missing name, while "a.b=" passes with an empty value.
        if (eq == std::string::npos || eq == 0)
            fail("--set takes NAME=VALUE (a setting's dotted name, then '='), found '" + assignment + "'");
        options.overrides.push_back(std::move(assignment));
    } else if (current_ == "--fresh-data") {
        options.freshData = true;
    } else {
        return false;
    }
    return true;
}

}  // namespace pd
