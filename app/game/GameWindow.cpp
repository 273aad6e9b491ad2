/*
 * Runs a game session in a window: it passes window events on as input, draws the engine's frames,
 * plays their sounds, and can time or save them. open comes first, since it makes the GL context
 * and the renderers that the rest uses. After that, play loops in real time until the player
 * quits, or a script steps the session through its commands. Both ways go through attach, which
 * hooks onRender into the engine, so a picture is drawn from within the session's frame and not by
 * the loop itself.
 */
#include "app/game/GameWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>
#include <thread>

#include "app/common/GameSession.h"
#include "app/common/Scenario.h"
#include "app/common/ScenarioArgs.h"
#include "app/game/GL.h"
#include "app/game/GlDescription.h"
#include "app/game/HudOverlayRenderer.h"
#include "app/game/ImageCache.h"
#include "app/game/InputMapper.h"
#include "app/game/CloseUpCamera.h"
#include "app/game/InterfaceRenderer.h"
#include "app/game/PngWriter.h"
#include "app/game/SoundDirector.h"
#include "app/game/SoundPlayer.h"
#include "app/game/TextCache.h"
#include "app/game/WorldRenderer.h"
#include "engine/core/Engine.h"
#include "engine/ui/ScreenFit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"

namespace pd {

namespace {

// The window the script commands act on. Their handlers capture nothing, so they reach it through
// this pointer, which is set only while withScriptCommands runs.
GameWindow* gScriptWindow = nullptr;

double millisecondsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Accepts a whole count followed by exactly one "f": "300f" gives 300 and "0f" gives 0, while
// "300", "f", "300fx" and "-5f" are refused.
bool parseFrames(const std::string& word, long& frames) {
    char* end = nullptr;
    frames = std::strtol(word.c_str(), &end, 10);
    return end != word.c_str() && std::string(end) == "f" && frames >= 0;
}

// The step event of a walking character: its FootSteps component, when it
// has one, plays the step as an animation event would call it.
bool callStepEvent(GameObject& character) {
    // Destroyed components are passed over without asking for their type. A false result, from
    // finding no Step method or from the call itself, tells afterFrameEffects to fall back on its
    // own footstep sound.
    for (const auto& c : character.components()) {
        const TypeInfo* type = c->isDestroyed() ? nullptr : c->typeInfo();
        if (!type || type->name != "FootSteps") continue;
        if (const MethodInfo* step = type->method("Step", 0)) return step->call(c.get(), {});
    }
    return false;
}

}  // namespace

GameWindow::GameWindow(GameSession& session, Options options) : session_(session), options_(std::move(options)) {}

GameWindow::~GameWindow() {
    // The engine is unhooked only while it is still the one this window attached to: its callback
    // captures this window and would outlive it. Once the session has shut down, attached_ must
    // not be followed.
    if (attached_ && session_.running() && &session_.engine() == attached_) {
        attached_->setRenderCallback(nullptr);
        attached_->audio().setPlayer(nullptr);
        attached_->audio().setMusicPlayer(nullptr);
        attached_->platform().setURLHandler(nullptr);
    }
    // GL objects go before their context.
    hud_.reset();
    // Users go before what they use: the HUD was built on the interface, and the interface on the
    // painter, texts and images.
    interface_.reset();
    world_.reset();
    images_.reset();
    texts_.reset();
    painter_.reset();
    sound_.reset();
    window_.close();
    SDL_Quit();
}

GameWindow::OpenResult GameWindow::open(std::string& error) {
    if (!window_.open(options_.window, error)) return OpenResult::NoDisplay;
    painter_ = std::make_unique<Painter2D>();
    world_ = std::make_unique<WorldRenderer>();
    texts_ = std::make_unique<TextCache>();
    images_ = std::make_unique<ImageCache>();
    if (!painter_->create(error) || !world_->create(error) || !texts_->open(options_.fontPath, error))
        return OpenResult::Failed;
    // Texts and painter share one atlas, so the painter has to be created before this point.
    texts_->useAtlas(&painter_->atlas());
    images_->setDataRoot(session_.options().dataRoot);
    interface_ = std::make_unique<InterfaceRenderer>(*painter_, *texts_, *images_);
    hud_ = std::make_unique<HudOverlayRenderer>(*painter_, *interface_);
    input_ = std::make_unique<InputMapper>(pointer_);
    // Wraps each press so that it is heard. The count of played sounds is taken before and after:
    // if it went from 7 to 8, the button made its own sound and nothing is added. A press that the
    // button refuses returns false and stays silent.
    input_->press = [this](Button& button) {
        if (!attached_) return button.press();
        Audio& audio = attached_->audio();
        std::size_t before = audio.played().size();
        if (!button.press()) return false;
        // Buttons whose scene gave them no sound still click.
        if (audio.played().size() == before)
            audio.playOneShot(button.gameObject().name().find("Horn") != std::string::npos ? "horn" : "click");
        return true;
    };
    if (options_.sound) {
        sound_ = std::make_unique<SoundPlayer>();
        director_ = std::make_unique<SoundDirector>();
        std::string why;
        if (!sound_->open(why)) Log::warning("Sound is off: " + why);
    }
    if (!options_.frameTimesPath.empty()) {
        frameTimes_.open(options_.frameTimesPath, std::ios::trunc);
        if (!frameTimes_) Log::error("Cannot write frame times to " + options_.frameTimesPath);
    }
    Log::info("Window: " + glDescription());
    return OpenResult::Opened;
}

// Called for each engine the session launches, because the callbacks, platform settings and sound
// players belong to that engine and must be set up again for the next one.
void GameWindow::attach(Engine& engine) {
    attached_ = &engine;
    engine.setRenderCallback([this] { onRender(); });
    Platform& platform = engine.platform();
    // The game lays itself out on this fixed virtual screen whatever the window's size; viewport()
    // fits the picture into the window.
    platform.screenSize = {1280, 720};
    platform.touchScreen = options_.touchScreen;
    float ddpi = 0;
    // When SDL cannot tell the density, the platform keeps the value it had.
    if (SDL_GetDisplayDPI(0, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) platform.dpi = ddpi;
    if (options_.openUrls && options_.urlOpener)
        platform.setURLHandler(options_.urlOpener);
    else if (options_.openUrls)
        platform.setURLHandler([](const std::string& url) {
            if (!spawnDetached("xdg-open", {url})) Log::warning("Could not open " + url + ": no xdg-open");
        });
    if (sound_) sound_->attach(engine.audio());
    input_->reset();
    // Without this, the first timed frame would count the whole launch as part of its length.
    haveLastFrame_ = false;
}

Viewport GameWindow::viewport() const {
    // The virtual screen keeps its 16:9 shape; the rest of the window is bars.
    ScreenFit fit = fitVirtualScreen(window_.drawableWidth(), window_.drawableHeight());
    return {fit.x, fit.y, fit.width, fit.height};
}

// The engine's render callback. Sounds and footsteps are handled before the early return, so they
// go on while drawing is switched off or the window is minimised. With drawing off, a frame is
// still drawn when a capture is waiting.
void GameWindow::onRender() {
    Engine& engine = Engine::current();
    afterFrameEffects(engine);
    if (minimised_ || (!renderEveryFrame_ && captureTo_.empty())) return;
    auto start = Clock::now();
    drawFrame();
    // The capture reads the back buffer, so it has to come before the swap, after which that
    // buffer's contents are undefined.
    if (!captureTo_.empty()) {
        capture(captureTo_);
        captureTo_.clear();
    }
    // A canvas resized at the swap was wiped: the browser would show it
    // blank for a frame.
    if (window_.swap()) {
        drawFrame();
        window_.swap();
    }
    timeFrame(millisecondsSince(start));
}

// Draws one picture in layers, later ones over earlier ones: the interface behind the world, the
// world, the HUD, then the interface in front. The record is emptied first, so when onRender draws
// a second time the facts are not counted twice.
void GameWindow::drawFrame() {
    Engine& engine = Engine::current();
    record_.clear();
    Scene* active = engine.scenes().activeScene();
    record_.scene = active ? active->name() : "";
    int w = window_.drawableWidth(), h = window_.drawableHeight();
    Viewport v = viewport();
    // The bars beside a 16:9 picture; a 16:9 window has none to clear.
    if (v.width != w || v.height != h) {
        glViewport(0, 0, w, h);
        // glClear obeys the scissor box but not the viewport, so a scissor left on would keep part
        // of the bars from being cleared.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    double time = engine.time().unscaledTime();
    world_->clear(v, record_);
    if (drawInterface_) interface_->draw(InterfaceRenderer::Layer::BehindWorld, v, pointer_, time, record_);
    world_->draw(v, time, record_);
    if (drawInterface_) {
        hud_->draw(v, time, record_);
        interface_->draw(InterfaceRenderer::Layer::InFront, v, pointer_, time, record_);
    }
    texts_->endFrame();
}

// Sounds that follow from the state of the game. A character with a working FootSteps component
// plays its own step; of the others only the object tagged "Player" gets the plain footstep, at
// half volume. Characters that are gone by now come back null from their Ref and are skipped.
void GameWindow::afterFrameEffects(Engine& engine) {
    if (!sound_) return;
    director_->update(engine, *sound_);
    for (const Ref<GameObject>& character : world_->footfalls()) {
        GameObject* o = character.get();
        if (!o || callStepEvent(*o)) continue;
        if (o->tag() == "Player") engine.audio().playOneShot("footstep", 0.5f);
    }
}

// Writes one line per drawn frame: the time since the last frame ended, the part spent outside
// rendering, the rendering itself, and a mark. With 16.7 ms in all and 4.2 ms of rendering, the
// line reads "frame 16.700 12.500 4.200 -". The mark is "switch" on the first drawn frame of
// another scene, which wins over "load" for a switch still pending.
void GameWindow::timeFrame(double renderMs) {
    auto now = Clock::now();
    Engine& engine = Engine::current();
    const void* scene = engine.scenes().activeScene();
    bool switched = scene != lastScene_;
    bool loading = engine.scenes().switchPending();
    lastScene_ = scene;
    // The first frame after a reset has no earlier end to measure from, so it only sets the
    // starting point.
    if (haveLastFrame_ && frameTimes_) {
        double total = std::chrono::duration<double, std::milli>(now - lastFrameEnd_).count();
        char line[128];
        std::snprintf(line, sizeof line, "%s %.3f %.3f %.3f %s\n", drawInterface_ ? "frame" : "bare", total, std::max(0.0, total - renderMs), renderMs,
                      switched ? "switch" : loading ? "load" : "-");
        frameTimes_ << line;
    }
    lastFrameEnd_ = now;
    haveLastFrame_ = true;
}

void GameWindow::capture(const std::string& path) {
    Viewport v = viewport();
    std::vector<std::uint8_t> pixels(std::size_t(v.width) * std::size_t(v.height) * 3);
    // Rows are packed without padding to match the buffer. With GL's default alignment of 4, a
    // width of 1278 would take 3836 bytes a row instead of 3834 and run past its end.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(v.x, v.y, v.width, v.height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
    // GL reads bottom row first; PNG wants the top row first.
    std::size_t row = std::size_t(v.width) * 3;
    // Rows are swapped in pairs from the outside in: at a height of 720, row 0 trades places with
    // row 719, and the last pair is 359 and 360. With an odd height the middle row stays where it
    // is.
    for (int y = 0; y < v.height / 2; ++y)
        std::swap_ranges(pixels.begin() + long(std::size_t(y) * row), pixels.begin() + long(std::size_t(y + 1) * row),
                         pixels.begin() + long(std::size_t(v.height - 1 - y) * row));
    // The error code keeps a failure to make the folder from throwing.
    std::error_code ec;
    std::filesystem::path target(path);
    if (target.has_parent_path()) std::filesystem::create_directories(target.parent_path(), ec);
    if (!writePng(path, v.width, v.height, pixels)) Log::error("Cannot write the screenshot " + path);
    // The facts go beside the picture under its full name, so "a.png" gets "a.png.txt".
    std::ofstream facts(path + ".txt", std::ios::trunc);
    facts << record_.describe();
}

// Empties the whole queue even after a quit event, and returns false if there was one. With
// forPlayer false, events are taken off the queue but neither the engine nor the input mapper sees
// them.
bool GameWindow::pumpEvents(bool forPlayer) {
    SDL_Event e;
    bool keepGoing = true;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) keepGoing = false;
        // A script brings its own input and application events ("app focus",
        // "app pause"): the window's, which depend on the X server, would
        // make runs differ.
        if (!forPlayer) continue;
        if (e.type == SDL_WINDOWEVENT && attached_) {
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: attached_->applicationFocus(true); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: attached_->applicationFocus(false); break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimised_ = true;
                    attached_->applicationPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    // Both events can follow one minimising, and SHOWN also comes without any, so
                    // the flag lets the engine hear of a resume only after a matching pause.
                    if (minimised_) {
                        minimised_ = false;
                        attached_->applicationPause(false);
                    }
                    break;
                default: break;
            }
        }
        // Phones send these instead of window events.
        if (e.type == SDL_APP_WILLENTERBACKGROUND && attached_) attached_->applicationPause(true);
        if (e.type == SDL_APP_DIDENTERFOREGROUND && attached_) attached_->applicationPause(false);
        input_->handle(e);
    }
    return keepGoing;
}

int GameWindow::play() {
    beginPlay();
    // Frames keep to the display's refresh (60 a second where it names
    // none): where the swap does not wait for it (no vsync, a virtual
    // display), the loop sleeps out the rest of each frame instead of
    // spending every core on frames nobody sees.
    SDL_DisplayMode mode{};
    int refresh = SDL_GetWindowDisplayMode(window_.handle(), &mode) == 0 && mode.refresh_rate > 0 ? mode.refresh_rate : 60;
    const auto interval = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / refresh));
    // At 60 a second the deadlines fall 16.7 ms apart. A frame done at 5 ms sleeps until 16.7. One
    // done at 20 ms does not sleep and keeps the next deadline at 33.3, so small delays are made
    // up. One done at 50 ms is over a frame late, and the next deadline becomes 66.7.
    auto deadline = Clock::now() + interval;
    while (playFrame()) {
        // A minimised window returns from onRender before the swap, so no wait for the display
        // slows the loop.
        if (minimised_) SDL_Delay(16);
        auto done = Clock::now();
        if (done < deadline) std::this_thread::sleep_until(deadline);
        // Behind by more than a frame (a slow frame, a stall): start afresh.
        deadline = done > deadline + interval ? done + interval : deadline + interval;
    }
    endPlay();
    return 0;
}

// The launch comes first because attach needs the session's engine. The clock is read last, so the
// time spent launching does not enter the first step.
void GameWindow::beginPlay() {
    session_.launch();
    attach(session_.engine());
    renderEveryFrame_ = true;
    previousFrame_ = Clock::now();
}

// Plays a single frame and returns false once the window is closed or the game has asked to quit.
// The viewport and both sizes are handed over before the events are read, so that pointer
// positions are mapped with the window's present size.
bool GameWindow::playFrame() {
    Viewport v = viewport();
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_.handle(), &ww, &wh);
    input_->setViewport(v, ww, wh, window_.drawableWidth(), window_.drawableHeight());
    if (!pumpEvents(true)) return false;
    Engine& engine = session_.engine();
    if (engine.platform().quitRequested) return false;
    input_->beginFrame(engine);
    auto now = Clock::now();
    // Real time, but a stall (a dragged window) must not become one huge step.
    double dt = std::clamp(std::chrono::duration<double>(now - previousFrame_).count(), 0.0, 0.1);
    previousFrame_ = now;
    session_.frame(dt);
    return true;
}

void GameWindow::endPlay() {
    session_.shutdown();
    attached_ = nullptr;
}

// Times frames that only clear and swap, as a measure of what the window costs without the game.
// The game does not advance meanwhile, and the last frame's end is dropped so the next game frame
// is not charged for this stretch.
void GameWindow::runBaseline(long frames) {
    for (long i = 0; i < frames; ++i) {
        auto start = Clock::now();
        pumpEvents(false);
        glViewport(0, 0, window_.drawableWidth(), window_.drawableHeight());
        glClearColor(0.1f, 0.1f, 0.1f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        window_.swap();
        if (frameTimes_) {
            char line[64];
            std::snprintf(line, sizeof line, "baseline %.3f\n", millisecondsSince(start));
            frameTimes_ << line;
        }
    }
    haveLastFrame_ = false;
}

void GameWindow::registerScriptCommands() {
    ScenarioRunner::addCommand("screenshot", [](ScenarioRunner& r, const std::vector<Token>& a, std::string& error) {
        if (a.size() != 1) {
            error = "screenshot \"FILE\"";
            return false;
        }
        // Set before the frame is run, so onRender draws and saves it even while rendering is off.
        // Drawing also fills record_, which supplies the scene name printed below.
        gScriptWindow->captureTo_ = a[0].text;
        gScriptWindow->pumpEvents(false);
        r.session().frame();
        r.print("screenshot " + a[0].text + " (" + gScriptWindow->record_.scene + ")");
        return true;
    });
    // look PATH X Y Z [AT X Y Z]: a close look at an object, from and at points in its frame
    // (at its origin a metre up unless told); look off: back to the game's cameras.
    ScenarioRunner::addCommand("look", [](ScenarioRunner& r, const std::vector<Token>& a, std::string& error) {
        if (a.size() == 1 && a[0].text == "off") {
            removeCloseUpCamera(r.session().engine());
            return true;
        }
        // The first three numbers are the eye, the last three the target, which starts as one
        // metre above the origin. Word 4 is "at" and is skipped, so words 1 to 3 fill v[0] to
        // v[2], and words 5 to 7 fill v[3] to v[5].
        double v[6] = {0, 0, 0, 0, 1, 0};
        bool shaped = a.size() == 4 || (a.size() == 8 && a[4].text == "at");
        for (std::size_t i = 1; shaped && i < a.size(); ++i)
            if (i != 4 && !scenario::parseNumber(a[i], v[i < 4 ? i - 1 : i - 2], error)) return false;
        if (!shaped) {
            error = "look PATH X Y Z [at X Y Z] | look off";
            return false;
        }
        auto point = [&](int i) { return Vec3{float(v[i]), float(v[i + 1]), float(v[i + 2])}; };
        return placeCloseUpCamera(r.session().engine(), a[0].text, point(0), point(3), error);
    });
    ScenarioRunner::addCommand("render", [](ScenarioRunner&, const std::vector<Token>& a, std::string& error) {
        if (a.size() != 1 || (a[0].text != "on" && a[0].text != "off")) {
            error = "render on|off";
            return false;
        }
        gScriptWindow->renderEveryFrame_ = a[0].text == "on";
        // Frames on either side of the change are not comparable, so timing starts afresh.
        gScriptWindow->haveLastFrame_ = false;
        return true;
    });
    ScenarioRunner::addCommand("interface", [](ScenarioRunner&, const std::vector<Token>& a, std::string& error) {
        if (a.size() != 1 || (a[0].text != "on" && a[0].text != "off")) {
            error = "interface on|off";
            return false;
        }
        gScriptWindow->drawInterface_ = a[0].text == "on";
        gScriptWindow->haveLastFrame_ = false;
        return true;
    });
    ScenarioRunner::addCommand("baseline", [](ScenarioRunner&, const std::vector<Token>& a, std::string& error) {
        long frames = 0;
        if (a.size() != 1 || !parseFrames(a[0].text, frames)) {
            error = "baseline 300f";
            return false;
        }
        gScriptWindow->runBaseline(frames);
        return true;
    });
}

int GameWindow::runScript(const std::string& path) {
    return withScriptCommands([&](ScenarioRunner& runner) { return runner.runFile(path); });
}

int GameWindow::runScriptLines(const std::string& name, const std::vector<std::string>& lines) {
    return withScriptCommands([&](ScenarioRunner& runner) { return runner.runLines(name, lines); });
}

// Frames are drawn only on request unless the script says "render on". The listener is set before
// the script runs, so that even its first launch is attached.
int GameWindow::withScriptCommands(const std::function<int(ScenarioRunner&)>& run) {
    gScriptWindow = this;
    renderEveryFrame_ = false;
    ScenarioRunner runner(session_);  // registers the common commands first
    registerScriptCommands();
    // Every launch of the script, by `launch` or by a `load` before it, shows here.
    session_.setLaunchListener([this](Engine& engine) { attach(engine); });
    int status = run(runner);
    session_.setLaunchListener(nullptr);
    session_.shutdown();
    // The engine is gone after the shutdown; clearing this keeps the destructor from trying to
    // unhook it.
    attached_ = nullptr;
    gScriptWindow = nullptr;
    return status;
}

}  // namespace pd
