#pragma once
// One run of the game as a process would see it: the engine, the player's
// data folder, the settings and the registered content. Both front ends and
// the scenario driver drive the game through this.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pd {

class DataFolderLock;
class Engine;

struct SessionOptions {
    std::string dataFolder;               // --data
    std::string dataRoot = "data";        // --data-root: the game's read-only files
    std::vector<std::string> overrides;   // --set NAME=VALUE
    bool freshData = false;               // --fresh-data: tests start from an empty folder
    // Keeps a second copy of the game off the folder; a file lock when none
    // is given (a browser build brings its own).
    std::shared_ptr<DataFolderLock> folderLock;
};

// The data folder players get when none is given.
std::string defaultDataFolder();

class GameSession {
public:
    static constexpr double kFrameTime = 1.0 / 60.0;
    // The longest stretch one command may run: a day of game time.
    static constexpr long kMaxRunFrames = 24L * 3600 * 60;

    // Takes the data folder for the life of this object: creates it, locks
    // it against a second copy of the game, clears it for --fresh-data.
    explicit GameSession(SessionOptions options);
    ~GameSession();

    // False when the data folder cannot be used (not a folder, cannot be
    // created, held by another copy); folderError() says why. Front ends
    // then exit with an error; a launch anyway keeps everything in memory
    // and writes nothing to the folder.
    bool folderUsable() const { return folderError_.empty(); }
    const std::string& folderError() const { return folderError_; }

    // Starts the game as a fresh process would (the store file stays), at
    // the splash scene or at `firstScene`; false when the build has no such
    // scene.
    bool launch(const std::string& firstScene = "");
    // Ends the run as a closing process would: quit events, store committed.
    void shutdown();
    void frame(double seconds = kFrameTime);
    void runSeconds(double seconds);
    void runFrames(long frames);

    // Overrides one setting for this run and every later launch of it.
    void overrideSetting(const std::string& assignment);
    // Runs `step` on the running game; before a launch, during the next
    // launch, once the store is open and before the first scene loads.
    void applyNowOrAtLaunch(std::function<void(Engine&)> step);
    // Forgets what was prepared for a launch that never came.
    void dropPreparations() { atLaunch_.clear(); }
    // Told of every launch once its first scene is live (a window attaches
    // to the new engine); null for none.
    void setLaunchListener(std::function<void(Engine&)> listener) { launched_ = std::move(listener); }

    Engine& engine() { return *engine_; }
    bool running() const { return static_cast<bool>(engine_); }
    const SessionOptions& options() const { return options_; }

private:
    void takeDataFolder();

    SessionOptions options_;
    std::string folderError_;
    std::unique_ptr<Engine> engine_;
    std::vector<std::function<void(Engine&)>> atLaunch_;
    std::function<void(Engine&)> launched_;
};

}  // namespace pd
