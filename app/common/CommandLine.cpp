/*
 * Steps an index over argv: next() makes an argument current, takeSessionOption() matches it, and
 * value() consumes the one after it, so the following next() moves past both.
 */
#include "app/common/CommandLine.h"

#include <cstdio>
#include <cstdlib>

#include "app/common/GameSession.h"

namespace pd {

bool CommandLine::next() {
    // The index starts at 0, so incrementing first skips the program name.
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

bool CommandLine::takeSessionOption(SessionOptions& options) {
    if (current_ == "--data") options.dataFolder = value();
    else if (current_ == "--data-root") options.dataRoot = value();
    else if (current_ == "--set") options.overrides.push_back(value());
    else if (current_ == "--fresh-data") options.freshData = true;
    else return false;
    return true;
}

}  // namespace pd
