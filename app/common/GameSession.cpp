#include "app/common/GameSession.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessStatic.h"
#include "engine/store/ProgressStore.h"

namespace pd {

std::string defaultDataFolder() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/policeday";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/policeday";
    return "policeday-data";
}

GameSession::GameSession(SessionOptions options) : options_(std::move(options)) {
    if (options_.dataFolder.empty()) options_.dataFolder = defaultDataFolder();
    std::error_code ec;
    if (options_.freshData) std::filesystem::remove_all(options_.dataFolder, ec);
    std::filesystem::create_directories(options_.dataFolder, ec);
    if (ec) Log::error("Could not create the data folder " + options_.dataFolder + ": " + ec.message());
}

GameSession::~GameSession() { shutdown(); }

bool GameSession::launch(const std::string& firstScene) {
    shutdown();
    // Nothing of the last run survives into this one.
    ProcessStatics::resetAll();
    engine_ = std::make_unique<Engine>();
    Engine& e = *engine_;
    Platform& platform = e.platform();
    platform.persistentDataPath = options_.dataFolder;
    platform.dataRoot = options_.dataRoot;
    platform.loadDeviceIdentifier();

    Settings& settings = e.settings();
    settings.loadFile(options_.dataRoot + "/settings.json");
    settings.applyEnvironment();
    for (const std::string& assignment : options_.overrides) settings.applyOverride(assignment);
    e.random().seed(static_cast<std::uint64_t>(settings.getNumber("random.seed", 20261222)));

    e.store().open(options_.dataFolder);
    e.localization().load(options_.dataRoot + "/i18n/terms.csv");
    registerContent(e);
    std::vector<std::function<void(Engine&)>> prepared;
    prepared.swap(atLaunch_);
    for (const auto& step : prepared) step(e);
    // The first scene goes live before the first frame.
    bool found = firstScene.empty() ? e.scenes().loadScene(0) : e.scenes().loadScene(firstScene);
    e.scenes().endOfFrame();
    return found;
}

void GameSession::shutdown() {
    if (!engine_) return;
    engine_->applicationQuit();
    engine_.reset();
}

void GameSession::overrideSetting(const std::string& assignment) {
    options_.overrides.push_back(assignment);
    if (engine_) engine_->settings().applyOverride(assignment);
}

void GameSession::applyNowOrAtLaunch(std::function<void(Engine&)> step) {
    if (engine_) step(*engine_);
    else atLaunch_.push_back(std::move(step));
}

void GameSession::frame(double seconds) { engine_->step(seconds); }

void GameSession::runSeconds(double seconds) {
    long frames = static_cast<long>(seconds / kFrameTime + 0.5);
    runFrames(frames);
}

void GameSession::runFrames(long frames) {
    for (long i = 0; i < frames; ++i) frame();
}

}  // namespace pd
