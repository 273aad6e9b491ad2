// The game without a window: runs scenario files, the autopilot, or a
// fixed number of frames, stepping 60 frames a second of game time as fast
// as the CPU allows.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/common/CommandLine.h"
#include "app/common/GameSession.h"
#include "app/common/Scenario.h"
#include "app/headless/Autoplay.h"
#include "engine/core/Log.h"

namespace {

void usage() {
    std::printf(
        "usage: policeday-headless [--data DIR] [--data-root DIR] [--set NAME=VALUE]... [--fresh-data] [--quiet]\n"
        "                          (FILE... | --autoplay | --frames N)\n");
}

// A whole number of frames, at most a day of game time.
bool parseFrameCount(const std::string& text, long& out) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        std::fprintf(stderr, "--frames takes a whole number of frames, not '%s'\n", text.c_str());
        return false;
    }
    // Longer than any count in range: no need to convert it.
    const long long value = text.size() <= 12 ? std::strtoll(text.c_str(), nullptr, 10) : -1;
    if (value < 0 || value > pd::GameSession::kMaxRunFrames) {
        std::fprintf(stderr, "--frames %s is over the limit of %ld frames (a day of game time)\n", text.c_str(),
                     pd::GameSession::kMaxRunFrames);
        return false;
    }
    out = static_cast<long>(value);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    pd::SessionOptions options;
    std::vector<std::string> files;
    bool autoplay = false;
    long frames = -1;
    bool quiet = false;
    pd::CommandLine args(argc, argv);
    while (args.next()) {
        const std::string& a = args.current();
        if (args.takeSessionOption(options)) continue;
        if (a == "--quiet") quiet = true;
        else if (a == "--autoplay") autoplay = true;
        else if (a == "--frames") {
            if (!parseFrameCount(args.value(), frames)) return 2;
        }
        else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else if (!a.empty() && a[0] == '-') {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            usage();
            return 2;
        } else {
            files.push_back(a);
        }
    }
    // Runs that print their own report keep the log's chatter out of it;
    // warnings and errors always reach stderr.
    if (quiet || ((autoplay || !files.empty()) && !std::getenv("POLICEDAY_LOG")))
        pd::Log::setEchoLevel(pd::LogLevel::Warning);

    pd::GameSession session(options);
    if (!session.folderUsable()) {
        std::fprintf(stderr, "policeday-headless: %s\n", session.folderError().c_str());
        return 1;
    }
    if (autoplay) return pd::runAutoplay(session);
    if (frames >= 0) {
        session.launch();
        session.runFrames(frames);
        session.shutdown();
        return 0;
    }
    if (files.empty()) {
        usage();
        return 2;
    }
    int status = 0;
    for (const std::string& file : files) {
        pd::ScenarioRunner runner(session);
        if (runner.runFile(file) != 0) status = 1;
        session.shutdown();
    }
    return status;
}
