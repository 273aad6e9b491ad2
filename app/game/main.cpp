// The game in a window. Takes the headless runner's options (--data,
// --data-root, --set, --fresh-data) plus a few for tests and benchmarks.
// Exit status 77 means "no display or no OpenGL here", which tests report
// as skipped rather than failed.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/common/CommandLine.h"
#include "app/common/GameSession.h"
#include "app/game/GameWindow.h"
#include "app/game/VirtualDisplay.h"
#include "engine/core/Log.h"

namespace {

// Returned in two cases: the private display does not start, or the window reports NoDisplay.
// Other failures to open the window return 1.
constexpr int kNoDisplay = 77;

void usage() {
    std::printf(
        "usage: policeday [--data DIR] [--data-root DIR] [--set NAME=VALUE]... [--fresh-data]\n"
        "                 [--size WxH] [--no-sound] [--quiet]\n"
        "                 [--script FILE | --frames N [--screenshot FILE]]\n"
        "                 [--frame-times FILE] [--virtual-display]\n"
        "  --script FILE      run a scenario in the window; adds: screenshot \"FILE\", render on|off, interface on|off, baseline Nf\n"
        "  --frames N         play N frames without input, then quit\n"
        "  --virtual-display  with no display, start a private Xvfb for this run\n");
}

// sscanf has to convert both numbers before the range is looked at, so "1280" fails with one
// conversion and "1280x720" passes. The outputs may already be overwritten when this returns
// false, so a caller must not go on with them.
bool parseSize(const std::string& text, int& width, int& height) {
    return std::sscanf(text.c_str(), "%dx%d", &width, &height) == 2 && width >= 64 && height >= 64 && width <= 8192 &&
           height <= 8192;
}

}  // namespace

int main(int argc, char** argv) {
    pd::SessionOptions session;
    pd::GameWindow::Options window;
    // Set before the options are read so that --font can replace it.
    window.fontPath = POLICEDAY_DEFAULT_FONT;
    std::string script, screenshot;
    // -1 means --frames was not given; 0 is a real request and still counts as an automated run.
    long frames = -1;
    bool quiet = false, virtualDisplay = false;
    pd::CommandLine args(argc, argv);
    while (args.next()) {
        const std::string& a = args.current();
        // Options shared with the headless runner are tried first; the chain below sees just what
        // they leave.
        if (args.takeSessionOption(session)) continue;
        if (a == "--script") script = args.value();
        else if (a == "--frames") frames = std::atol(args.value().c_str());
        else if (a == "--screenshot") screenshot = args.value();
        else if (a == "--frame-times") window.frameTimesPath = args.value();
        else if (a == "--font") window.fontPath = args.value();
        else if (a == "--no-sound") window.sound = false;
        else if (a == "--quiet") quiet = true;
        else if (a == "--virtual-display") virtualDisplay = true;
        else if (a == "--size") {
            std::string size = args.value();
            if (!parseSize(size, window.window.width, window.window.height)) {
                // Usage errors exit with 2 before any display, session or window exists.
                std::fprintf(stderr, "--size takes WIDTHxHEIGHT, found '%s'\n", size.c_str());
                return 2;
            }
        } else if (a == "--help" || a == "-h") {
            usage();
            return 0;
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
            usage();
            return 2;
        }
    }
    if (quiet) pd::Log::setEchoLevel(pd::LogLevel::Warning);
    bool automated = !script.empty() || frames >= 0;
    // Tests and benchmarks want every frame, not the monitor's pace, and no browser.
    window.window.vsync = !automated;
    window.openUrls = !automated;

    // Declared before the game and the window so that it is destroyed after both; the window must
    // not outlive the display it is drawn on.
    std::unique_ptr<pd::VirtualDisplay> display;
    const char* existing = std::getenv("DISPLAY");
    // An empty DISPLAY counts as none, while WAYLAND_DISPLAY counts as soon as it is set. The
    // display takes the window's size, so this has to come after --size is parsed.
    if (virtualDisplay && !(existing && *existing) && !std::getenv("WAYLAND_DISPLAY")) {
        display = std::make_unique<pd::VirtualDisplay>();
        std::string error;
        if (!display->start(window.window.width, window.window.height, error)) {
            std::fprintf(stderr, "policeday: %s\n", error.c_str());
            return kNoDisplay;
        }
    }

    pd::GameSession game(session);
    // The session's folder is checked before a window is opened, so a bad one ends the run with a
    // message and status 1.
    if (!game.folderUsable()) {
        std::fprintf(stderr, "policeday: %s\n", game.folderError().c_str());
        return 1;
    }
    int status = 0;
    {
        pd::GameWindow gameWindow(game, window);
        std::string error;
        pd::GameWindow::OpenResult opened = gameWindow.open(error);
        if (opened != pd::GameWindow::OpenResult::Opened) {
            std::fprintf(stderr, "policeday: %s\n", error.c_str());
            return opened == pd::GameWindow::OpenResult::NoDisplay ? kNoDisplay : 1;
        }
        // A script takes precedence when --frames is given as well.
        if (!script.empty()) {
            status = gameWindow.runScript(script);
        } else if (frames >= 0) {
            // The frame run is written as a small scenario: --frames 120 --screenshot a.png
            // becomes launch, render on, run 120f, screenshot "a.png". The picture comes last so
            // that it shows the state after those frames. This branch alone reads --screenshot.
            std::vector<std::string> lines = {"launch", "render on", "run " + std::to_string(frames) + "f"};
            if (!screenshot.empty()) lines.push_back("screenshot \"" + screenshot + "\"");
            status = gameWindow.runScriptLines("--frames", lines);
        } else {
            status = gameWindow.play();
        }
    }
    return status;
}
