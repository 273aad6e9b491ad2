#pragma once
// The windowed front end: the headless frame loop plus rendering, SDL input
// and sound. It drives the same GameSession as the headless runner, so the
// game cannot tell the two apart except by what it is shown.

#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/game/FrameRecord.h"
#include "app/game/Painter2D.h"
#include "app/game/PointerState.h"
#include "app/game/Window.h"

namespace pd {

class Engine;
class GameSession;
class HudOverlayRenderer;
class ImageCache;
class InputMapper;
class InterfaceRenderer;
class ScenarioRunner;
class SoundDirector;
class SoundPlayer;
class TextCache;
class WorldRenderer;

class GameWindow {
public:
    struct Options {
        WindowOptions window;
        std::string fontPath;
        std::string frameTimesPath;  // one line per timed frame, for tests and the benchmark
        bool openUrls = true;        // hand opened links to the desktop
        // Where opened links go when openUrls is set; empty: the desktop's opener.
        std::function<void(const std::string&)> urlOpener;
        bool sound = true;
        bool touchScreen = false;    // fingers are the pointer (a phone): the camera turns by touch drags
    };

    GameWindow(GameSession& session, Options options);
    ~GameWindow();

    enum class OpenResult { Opened, NoDisplay, Failed };
    // NoDisplay: no display or no GL 3.3 here; Failed: our own fault (a
    // shader, the font), with `error` saying which.
    OpenResult open(std::string& error);
    // Plays until the window closes; the store is committed on the way out.
    int play();
    // The same, one frame at a time, for hosts that own the loop (a browser
    // page calls playFrame from its animation frames): false once the game
    // should stop, after which endPlay shuts it down.
    void beginPlay();
    bool playFrame();
    void endPlay();
    // Whether play draws every frame; a host that runs many frames at once
    // (a page's console) turns it off meanwhile.
    void setRenderEveryFrame(bool on) { renderEveryFrame_ = on; }
    // Runs a scenario file with the window's own commands added:
    //   screenshot "FILE"   render one frame, save FILE (PNG) and FILE.txt (what it showed)
    //   render on|off       render every frame (timed) or only screenshots
    //   baseline 300f       time frames that only clear and swap
    int runScript(const std::string& path);
    int runScriptLines(const std::string& name, const std::vector<std::string>& lines);

    const FrameRecord& lastFrame() const { return record_; }

private:
    void attach(Engine& engine);
    void onRender();
    void drawFrame();
    Viewport viewport() const;
    void capture(const std::string& path);
    void afterFrameEffects(Engine& engine);
    bool pumpEvents(bool forPlayer);
    void timeFrame(double renderMs);
    void registerScriptCommands();
    // Runs a script with the window's commands, attached to each of its launches.
    int withScriptCommands(const std::function<int(ScenarioRunner&)>& run);
    void runBaseline(long frames);

    GameSession& session_;
    Options options_;
    Window window_;
    std::unique_ptr<Painter2D> painter_;
    std::unique_ptr<TextCache> texts_;
    std::unique_ptr<ImageCache> images_;
    std::unique_ptr<WorldRenderer> world_;
    std::unique_ptr<InterfaceRenderer> interface_;
    std::unique_ptr<HudOverlayRenderer> hud_;
    std::unique_ptr<SoundPlayer> sound_;
    std::unique_ptr<SoundDirector> director_;
    std::unique_ptr<InputMapper> input_;
    PointerState pointer_;
    FrameRecord record_;
    Engine* attached_ = nullptr;

    bool renderEveryFrame_ = true;
    // Off only for measuring: the frame without the interface and the HUD,
    // so the interface's share of a frame is one run's difference.
    bool drawInterface_ = true;
    std::string captureTo_;
    bool minimised_ = false;

    using Clock = std::chrono::steady_clock;
    Clock::time_point lastFrameEnd_;
    Clock::time_point previousFrame_;
    bool haveLastFrame_ = false;
    const void* lastScene_ = nullptr;
    std::ofstream frameTimes_;
};

}  // namespace pd
