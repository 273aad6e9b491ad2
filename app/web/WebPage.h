#pragma once
// The game in a browser page: the window's front end (rendering, input,
// sound) driven one animation frame at a time, plus what only a page has:
// its visibility (the pause and focus events), its persistent storage
// (flushed after every commit), its back button, and a console through
// which tests run scenario lines against the live game.

#include <cstdint>
#include <memory>
#include <string>

#include "app/common/GameSession.h"
#include "app/game/GameWindow.h"
#include "app/web/TextEntry.h"

namespace pd {

class PersistentStorage;
class ScenarioRunner;

class WebPage {
public:
    WebPage(SessionOptions session, GameWindow::Options window, PersistentStorage& storage);
    ~WebPage();

    // Opens the canvas and launches the game; false with `error` set.
    bool start(std::string& error);
    // One animation frame.
    void frame();
    // The page was hidden (another tab, the phone's home screen) or shown.
    void visibilityChanged(bool hidden);
    // The browser's back button, as a phone's back key does: closes a
    // full-screen ad or the pause panel, presses the screen's own back
    // button, or pauses the level. False when none of them is there.
    bool back();
    // Whether a tap at this CSS point of the canvas lands on a text field.
    bool textFieldAt(double cssX, double cssY);
    // Runs scenario lines between two frames; returns what they printed
    // and the pass/fail summary line.
    std::string command(const std::string& lines);
    // For the page's tests: the store's commits and the frames played.
    std::uint64_t commits();
    std::uint64_t frames() const { return frames_; }

private:
    void flushAfterCommit();

    GameSession session_;
    GameWindow window_;
    PersistentStorage& storage_;
    std::unique_ptr<ScenarioRunner> console_;
    TextEntry textEntry_;
    std::uint64_t flushedCommits_ = 0;
    double sinceFlush_ = 0;
    std::uint64_t frames_ = 0;
    bool hidden_ = false;
};

}  // namespace pd
