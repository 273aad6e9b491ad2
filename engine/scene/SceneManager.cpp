/*
 * Keeps the registered scene builders and replaces the active scene at the end of a frame. A load
 * call only records a request, and a new request discards the previous one along with any
 * half-built scene. endOfFrame then does the work: a plain load builds every stage and switches in
 * one go, while a background load adds one stage per frame to a staged scene. Both end in
 * switchTo, which removes the old scene before the built objects are activated.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace pd {

SceneManager::SceneManager() = default;
SceneManager::~SceneManager() = default;

void SceneManager::registerScene(std::string name, int buildIndex, SceneBuilder builder) {
    registerScene(std::move(name), buildIndex, std::vector<SceneBuilder>{std::move(builder)});
}

void SceneManager::registerScene(std::string name, int buildIndex, std::vector<SceneBuilder> stages) {
    // Registering a name again replaces its entry, so names stay unique; build indices are not
    // checked, and sceneNameAt returns the first match.
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.name == name; }),
                   entries_.end());
    entries_.push_back({std::move(name), buildIndex, std::move(stages)});
}

const SceneManager::Entry* SceneManager::find(const std::string& name) const {
    for (const Entry& e : entries_)
        if (e.name == name) return &e;
    return nullptr;
}

bool SceneManager::hasScene(const std::string& name) const { return find(name) != nullptr; }

const std::string* SceneManager::sceneNameAt(int buildIndex) const {
    for (const Entry& e : entries_)
        if (e.buildIndex == buildIndex) return &e.name;
    return nullptr;
}

bool SceneManager::loadScene(const std::string& name) {
    if (!find(name)) {
        Log::error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build. Register it with its builder first.");
        return false;
    }
    pendingName_ = name;
    // A background load dropped here never reports isDone(), so its holder would wait forever on
    // that alone.
    pendingAsync_.reset();
    staged_.reset();
    stagedBuilt_.clear();
    return true;
}

bool SceneManager::loadScene(int buildIndex) {
    const std::string* name = sceneNameAt(buildIndex);
    if (!name) {
        Log::error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded: no such scene.");
        return false;
    }
    return loadScene(std::string(*name));
}

std::shared_ptr<AsyncLoad> SceneManager::loadSceneAsync(const std::string& name) {
    if (!find(name)) {
        Log::error("Scene '" + name +
                   "' couldn't be loaded because it has not been added to the build. Register it with its builder first.");
        return nullptr;
    }
    auto load = std::make_shared<AsyncLoad>();
    load->sceneName_ = name;
    // The newest request wins, as a second load call would replace the first.
    pendingName_.clear();
    staged_.reset();
    stagedBuilt_.clear();
    pendingAsync_ = load;
    return load;
}

std::vector<Scene*> SceneManager::searchOrder() {
    std::vector<Scene*> order;
    if (active_) order.push_back(active_.get());
    order.push_back(&persistent_);
    return order;
}

// The builders run between beginBuild and endBuildDeferred, which hands back the new objects so
// that switchTo can activate them after the old scene is gone.
std::unique_ptr<Scene> SceneManager::build(const Entry& entry, std::vector<GameObject*>& built) {
    auto scene = std::make_unique<Scene>(entry.name, entry.buildIndex);
    Engine& engine = Engine::current();
    engine.beginBuild();
    for (const SceneBuilder& stage : entry.stages) stage(*scene);
    built = engine.endBuildDeferred();
    return scene;
}

void SceneManager::switchTo(std::unique_ptr<Scene> scene, std::vector<GameObject*>& built) {
    Engine& engine = Engine::current();
    if (active_) {
        // Callbacks of the old scene run while the new one is not yet live.
        for (std::size_t i = 0; i < active_->roots_.size(); ++i) engine.destroy(*active_->roots_[i]);
        engine.freeDestroyed();
        active_.reset();
    }
    // The scene becomes active before its objects are activated, so their callbacks see it through
    // activeScene().
    active_ = std::move(scene);
    engine.noteHierarchyReordered();
    engine.activateBuilt(built);
}

void SceneManager::endOfFrame() {
    if (pendingAsync_) {
        std::shared_ptr<AsyncLoad> load = pendingAsync_;
        // Looked up afresh each frame, since registering a scene can move the entries; the name
        // was checked at the request, and entries are only replaced, never just removed.
        const Entry* entry = find(load->sceneName_);
        if (!staged_) {
            staged_ = std::make_unique<Scene>(entry->name, entry->buildIndex);
            stagesBuilt_ = 0;
            framesReady_ = 0;
        }
        if (stagesBuilt_ < entry->stages.size()) {
            Engine& engine = Engine::current();
            engine.beginBuild();
            entry->stages[stagesBuilt_](*staged_);
            std::vector<GameObject*> built = engine.endBuildDeferred();
            stagedBuilt_.insert(stagedBuilt_.end(), built.begin(), built.end());
            ++stagesBuilt_;
            // With three stages this gives 0.3, 0.6 and 0.9; an entry without stages never gets
            // here, so the division is by at least one.
            load->progress_ = 0.9f * static_cast<float>(stagesBuilt_) / static_cast<float>(entry->stages.size());
            framesReady_ = 0;
            return;
        }
        // Hold the built scene for one whole frame, so whoever shows the
        // progress gets to show it complete before the switch.
        if (++framesReady_ < 2 || !load->allowSceneActivation) return;
        // Cleared before the switch, so a load requested by an activation callback is kept for the
        // next frame.
        pendingAsync_.reset();
        std::vector<GameObject*> built = std::move(stagedBuilt_);
        switchTo(std::move(staged_), built);
        load->progress_ = 1.0f;
        load->done_ = true;
        return;
    }
    if (!pendingName_.empty()) {
        std::string name = std::move(pendingName_);
        pendingName_.clear();
        std::vector<GameObject*> built;
        std::unique_ptr<Scene> scene = build(*find(name), built);
        switchTo(std::move(scene), built);
    }
}

// Registrations and the persistent scene object itself stay, so loading works again afterwards.
void SceneManager::unloadAll() {
    Engine& engine = Engine::current();
    pendingName_.clear();
    pendingAsync_.reset();
    if (staged_) {
        // Never activated: drop it without callbacks.
        staged_.reset();
        stagedBuilt_.clear();
    }
    for (Scene* scene : {active_.get(), &persistent_}) {
        if (!scene) continue;
        // The size is read again each pass and no iterator is held, so the loop copes with roots
        // added while destroying.
        for (std::size_t i = 0; i < scene->roots_.size(); ++i) engine.destroy(*scene->roots_[i]);
    }
    engine.freeDestroyed();
    active_.reset();
}

}  // namespace pd
