#pragma once
// Walks a front end's arguments and takes the options both executables
// share, so the window and the headless runner read them the same way.

#include <string>

namespace pd {

struct SessionOptions;

class CommandLine {
public:
    CommandLine(int argc, char** argv) : argc_(argc), argv_(argv) {}

    // Moves to the next argument; false when none is left.
    bool next();
    const std::string& current() const { return current_; }
    // The argument after the current flag; a missing one ends the process
    // with status 2 and a line saying which flag needed it.
    std::string value();
    // --data, --data-root, --set NAME=VALUE and --fresh-data. A value that
    // cannot be used ends the process with status 2 and a line saying why.
    bool takeSessionOption(SessionOptions& options);

private:
    [[noreturn]] static void fail(const std::string& message);

    int argc_;
    char** argv_;
    int index_ = 0;
    std::string current_;
};

}  // namespace pd
