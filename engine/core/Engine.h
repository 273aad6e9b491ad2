#pragma once
// The engine: one per running game. It owns the scenes and every subsystem
// and runs the frame; game code reaches it through Engine::current().

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/ComponentRoster.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Random.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TagIndex.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Settings.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Templates.h"
#include "engine/services/localization/Localization.h"

namespace pd {

class ProgressStore;
class PhysicsWorld;
class HttpClient;
class GameObject;
class Component;
class ComponentList;

class Engine {
public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();
    // Unique for the process: a later engine may reuse an earlier one's
    // address, never its serial.
    std::uint64_t serial() const { return serial_; }

    // One frame, in this order: network and posted work, fixed steps
    // (physics, fixedUpdate, trigger contacts), update, delayed calls and
    // routines, lateUpdate, render, immediate-mode GUI, end of frame
    // (destroys, scene switch, store commit, input ageing).
    void step(double unscaledDeltaTime);

    Time& time() { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    SceneManager& scenes() { return scenes_; }
    Templates& templates() { return templates_; }
    Input& input() { return input_; }
    Platform& platform() { return platform_; }
    Settings& settings() { return settings_; }
    Localization& localization() { return localization_; }
    Audio& audio() { return audio_; }
    Random& random() { return random_; }
    TagIndex& tags() { return tags_; }
    ProgressStore& store() { return *store_; }
    PhysicsWorld& physics() { return *physics_; }
    HttpClient& http() { return *http_; }

    // Objects: creation in the loaded scene, destruction at the end of the frame.
    GameObject& createObject(std::string name);
    void destroy(GameObject& object);
    void destroy(Component& component);
    // Moves the object's root to the persistent scene.
    void dontDestroyOnLoad(GameObject& object);

    // Application events from the platform; they also commit the store.
    void applicationFocus(bool focused);
    void applicationPause(bool paused);
    void applicationQuit();

    // Thread-safe: runs `work` on the main thread at the start of the next frame.
    void postToMainThread(std::function<void()> work);
    bool isMainThread() const;

    void setRenderCallback(std::function<void()> render) { render_ = std::move(render); }
    // Whether a front end draws the frames: what only the picture needs
    // (where the camera stands, not where it looks) is skipped without one.
    bool drawsFrames() const { return static_cast<bool>(render_); }

    // The enabled components of a kind whose service asked for them (see
    // ComponentRoster): members join and leave themselves.
    template <class T>
    ComponentRoster& roster() {
        return roster(ComponentType::of<T>());
    }
    ComponentRoster& roster(const ComponentType& type);
    // Changes whenever objects change places in the hierarchy (re-parented,
    // moved between scenes, a scene switched); adding at the end or removing
    // keeps everyone else's order and leaves it as it is.
    std::uint64_t hierarchyOrder() const { return hierarchyOrder_; }
    void noteHierarchyReordered() { ++hierarchyOrder_; }

    // --- Internals used by the object model. ---
    // Objects created between beginBuild and endBuild get no callbacks until
    // the build ends; then the whole batch activates in hierarchy order.
    void beginBuild();
    std::vector<GameObject*> endBuildDeferred();
    void activateBuilt(std::vector<GameObject*>& built);
    void endBuild();
    bool building() const { return !buildStack_.empty(); }
    void noteCreated(GameObject& object);
    // Brings a component's callbacks in line with its enabled flag and its
    // object's activity (awake, onEnable, onDisable, routines).
    void syncComponent(Component& component);
    void syncSubtree(GameObject& object);
    void releaseComponent(Component& component);
    void freeObject(std::unique_ptr<GameObject> object);
    void freeDestroyed();

private:
    void runPendingStarts();
    void runFixedSteps();
    void dispatch(int list);
    void runPosted();
    void endFrame();
    void enable(Component& component);
    void disable(Component& component);
    void destroySubtree(GameObject& object);
    void destroyCallbacks(Component& component);
    void listComponent(Component& component);
    void unlistComponent(Component& component);

    Time time_;
    Scheduler scheduler_;
    SceneManager scenes_;
    Templates templates_;
    Input input_;
    Platform platform_;
    Settings settings_;
    Localization localization_;
    Audio audio_;
    Random random_;
    TagIndex tags_;
    std::unique_ptr<ProgressStore> store_;
    std::unique_ptr<PhysicsWorld> physics_;
    std::unique_ptr<HttpClient> http_;
    std::vector<std::unique_ptr<ComponentList>> lists_;
    std::vector<std::unique_ptr<ComponentRoster>> rosters_;  // by ComponentType id
    std::uint64_t hierarchyOrder_ = 0;
    // Retained liveness blocks, so a component freed before its start is
    // simply skipped instead of searched for.
    std::vector<LifeBlock*> pendingStarts_;
    std::vector<GameObject*> destroyedObjects_;
    std::vector<Component*> destroyedComponents_;
    std::vector<std::vector<GameObject*>> buildStack_;
    std::mutex postedMutex_;
    std::vector<std::function<void()>> posted_;
    std::vector<std::function<void()>> runningPosted_;
    std::function<void()> render_;
    std::thread::id mainThread_;
    Engine* previous_ = nullptr;
    std::uint64_t serial_ = 0;
};

inline Engine& engine() { return Engine::current(); }

}  // namespace pd
