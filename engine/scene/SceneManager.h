#pragma once
// Scenes by name and build index. Loads switch at the end of a frame, never
// in the middle of one; a background load builds the new scene first and
// switches a frame later, so its progress is real, not a timer.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"

namespace pd {

using SceneBuilder = std::function<void(Scene&)>;

// The handle of a background load. progress() runs from 0 to 0.9 as the
// scene's build stages complete (one per frame); the switch comes at the end
// of the frame after the one that saw 0.9, and isDone() turns true with it.
class AsyncLoad {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;
    const std::string& sceneName() const { return sceneName_; }

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0.0f;
    bool done_ = false;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    void registerScene(std::string name, int buildIndex, SceneBuilder builder);
    // A scene built in stages: a background load builds one stage per frame,
    // which is what its progress reports.
    void registerScene(std::string name, int buildIndex, std::vector<SceneBuilder> stages);
    bool hasScene(const std::string& name) const;
    const std::string* sceneNameAt(int buildIndex) const;

    // Synchronous: replaces the loaded scene at the end of this frame.
    // Unknown names are refused with a logged error.
    bool loadScene(const std::string& name);
    bool loadScene(int buildIndex);
    // Background: builds first, switches at a later end of frame.
    std::shared_ptr<AsyncLoad> loadSceneAsync(const std::string& name);

    Scene* activeScene() const { return active_.get(); }
    Scene& persistentScene() { return persistent_; }
    // Loaded scene first, then the persistent scene.
    std::vector<Scene*> searchOrder();
    bool switchPending() const { return !pendingName_.empty() || static_cast<bool>(pendingAsync_); }

    // Engine: runs at the end of every frame.
    void endOfFrame();
    // Engine: drops every scene (shutdown, relaunch).
    void unloadAll();

private:
    struct Entry { std::string name; int buildIndex; std::vector<SceneBuilder> stages; };
    const Entry* find(const std::string& name) const;
    std::unique_ptr<Scene> build(const Entry& entry, std::vector<GameObject*>& built);
    void switchTo(std::unique_ptr<Scene> scene, std::vector<GameObject*>& built);

    std::vector<Entry> entries_;
    std::unique_ptr<Scene> active_;
    Scene persistent_{"DontDestroyOnLoad", -1};
    std::string pendingName_;
    std::shared_ptr<AsyncLoad> pendingAsync_;
    std::unique_ptr<Scene> staged_;
    std::vector<GameObject*> stagedBuilt_;
    std::size_t stagesBuilt_ = 0;
    int framesReady_ = 0;
};

}  // namespace pd
