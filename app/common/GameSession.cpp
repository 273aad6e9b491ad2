/*
 * Owns the data folder from construction on and builds a new engine for each launch. The
 * constructor settles whether the folder can be used, and launch() relies on that answer to choose
 * between the stored progress and memory only. A launch first ends the previous run, then loads
 * settings, opens the store, registers content, runs the queued steps and loads the first scene,
 * in that order. Whether engine_ is set is what tells a running session from an idle one, and the
 * methods that take steps or settings choose their path by it.
 */
#include "app/common/GameSession.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "content/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ProcessStatic.h"
#include "engine/platform/FileDataFolderLock.h"
#include "engine/services/popups/NativePopups.h"
#include "engine/store/ProgressStore.h"

namespace pd {

std::string defaultDataFolder() {
    // A variable that is set but empty is treated like an unset one; otherwise the path would
    // start at the root. The last fallback is relative to the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/policeday";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/policeday";
    return "policeday-data";
}

GameSession::GameSession(SessionOptions options) : options_(std::move(options)) {
    if (options_.dataFolder.empty()) options_.dataFolder = defaultDataFolder();
    takeDataFolder();
    if (!folderUsable()) Log::error(folderError_);
}

void GameSession::takeDataFolder() {
    namespace fs = std::filesystem;
    const std::string& folder = options_.dataFolder;
    std::error_code ec;
    // The error code is kept only for the message. What decides is whether a folder is there
    // afterwards, so one that already existed is fine.
    fs::create_directories(folder, ec);
    if (!fs::is_directory(folder)) {
        folderError_ = "the data folder " + folder + " cannot be used: " +
                       (fs::exists(folder) ? std::string("it is a file, not a folder")
                                           : "it cannot be created (" + ec.message() + ")");
        return;
    }
    if (!options_.folderLock) options_.folderLock = std::make_shared<FileDataFolderLock>();
    std::string reason;
    // Being held elsewhere returns before the clearing below, so --fresh-data cannot empty a
    // folder that another copy is using.
    switch (options_.folderLock->acquire(folder, reason)) {
        case DataFolderLock::Result::Acquired: break;
        case DataFolderLock::Result::HeldElsewhere: folderError_ = reason; return;
        case DataFolderLock::Result::Unavailable:
            // Nothing can be written there either, so no second copy can
            // overwrite anything through it.
            Log::warning("Data folder: " + reason + "; going on without a lock.");
            break;
    }
    if (!options_.freshData) return;
    // Cleared only now that it is ours, and around the lock, which must stay.
    for (const auto& entry : fs::directory_iterator(folder, ec))
        if (entry.path().filename() != options_.folderLock->lockName()) fs::remove_all(entry.path(), ec);
}

GameSession::~GameSession() { shutdown(); }

bool GameSession::launch(const std::string& firstScene) {
    // Has to come before the statics are reset: the old engine still runs its quit events, which
    // should see the state of their own run.
    shutdown();
    // Nothing of the last run survives into this one.
    ProcessStatics::resetAll();
    engine_ = std::make_unique<Engine>();
    Engine& e = *engine_;
    Platform& platform = e.platform();
    if (folderUsable()) platform.persistentDataPath = options_.dataFolder;
    platform.dataRoot = options_.dataRoot;
    platform.loadDeviceIdentifier();

    Settings& settings = e.settings();
    settings.loadFile(options_.dataRoot + "/settings.json");
    settings.applyEnvironment();
    // Overrides go in after the file and the environment. The seed is read after all three, so
    // that a --set of random.seed can reach it; the number here is the fallback.
    for (const std::string& assignment : options_.overrides) settings.applyOverride(assignment);
    e.random().seed(static_cast<std::uint64_t>(settings.getNumber("random.seed", 20261222)));

    // Told when commits start failing on a full disk; the progress waits in
    // memory and goes out at the next commit that finds room.
    e.store().setDiskFullListener([&e] {
        // The message is posted to the main thread instead of being shown from within the store's
        // callback.
        e.postToMainThread([] {
            NativePopups::showMessage("Storage full",
                                      "Your progress cannot be saved while the device storage is full. Free some "
                                      "space: the game keeps your progress and saves it as soon as it can.",
                                      "OK");
        });
    });
    if (folderUsable())
        e.store().open(options_.dataFolder);
    else
        Log::error("Data folder not used (" + folderError_ + "); this run keeps its progress in memory only.");
    e.localization().load(options_.dataRoot + "/i18n/terms.csv");
    registerContent(e);
    std::vector<std::function<void(Engine&)>> prepared;
    // The queue is emptied before any step runs, so a step serves one launch only. A step that
    // calls applyNowOrAtLaunch itself runs the new one at once, because engine_ is already set.
    prepared.swap(atLaunch_);
    for (const auto& step : prepared) step(e);
    // The first scene goes live before the first frame.
    bool found = firstScene.empty() ? e.scenes().loadScene(0) : e.scenes().loadScene(firstScene);
    e.scenes().endOfFrame();
    // The listener is told even when the first scene was not found; only the return value reports
    // that.
    if (launched_) launched_(e);
    return found;
}

// Does nothing without an engine, so launch() and the destructor can call it freely. The engine is
// destroyed only after its quit events have run.
void GameSession::shutdown() {
    if (!engine_) return;
    engine_->applicationQuit();
    engine_.reset();
}

void GameSession::overrideSetting(const std::string& assignment) {
    // Kept in the options as well, because each launch builds a new engine and applies the list
    // again.
    options_.overrides.push_back(assignment);
    if (engine_) engine_->settings().applyOverride(assignment);
}

void GameSession::applyNowOrAtLaunch(std::function<void(Engine&)> step) {
    if (engine_) step(*engine_);
    else atLaunch_.push_back(std::move(step));
}

// Needs a running engine; runFrames and runSeconds share this precondition.
void GameSession::frame(double seconds) { engine_->step(seconds); }

void GameSession::runSeconds(double seconds) {
    // Rounds to the nearest whole frame: 0.5 s gives 30 frames, 0.01 s is 0.6 of a frame and gives
    // 1, and 0.008 s is 0.48 and gives none.
    long frames = static_cast<long>(seconds / kFrameTime + 0.5);
    runFrames(frames);
}

void GameSession::runFrames(long frames) {
    for (long i = 0; i < frames; ++i) frame();
}

}  // namespace pd
