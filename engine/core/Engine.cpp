/*
 * Runs the frame and carries components through their life, from awake to onDestroy. syncComponent
 * compares a component's flags with its object's activity and makes the callbacks that are due;
 * enable queues a first start, and runPendingStarts then puts the component on the lists that
 * dispatch walks. Destroying has two halves: destroy runs the callbacks and marks the target dead
 * at once, while freeDestroyed gives the memory back later. Callbacks can re-enter this code, so
 * the component and child loops go by index.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <cassert>
#include <iterator>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/store/ProgressStore.h"

namespace pd {

namespace {
// Engines nest: the constructor keeps the former one in previous_ and the destructor puts it back,
// so they must be destroyed in reverse order of creation.
Engine* gCurrent = nullptr;

enum ListIndex { kUpdateList, kFixedList, kLateList, kGuiList, kApplicationList, kListCount };
constexpr std::uint32_t kListHook[kListCount] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate, kHookGui,
                                                 kHookApplication};
}  // namespace

// Components that take one kind of per-frame call. Removal during a pass
// leaves a hole that is closed after the pass, so iteration stays a plain
// indexed loop over pointers.
class ComponentList {
public:
    explicit ComponentList(int index) : index_(index) { items_.reserve(256); }

    // listSlot_ is the component's index in items_, negative when unlisted, so a second add does
    // nothing. One added during a pass is still reached by that pass.
    void add(Component& c) {
        if (c.listSlot_[index_] >= 0) return;
        c.listSlot_[index_] = static_cast<int>(items_.size());
        items_.push_back(&c);
    }
    // Nulls the entry instead of erasing it, so a running pass and the other components' slots
    // keep their indices. After a removal between passes the hole stays until the next pass ends.
    void remove(Component& c) {
        int slot = c.listSlot_[index_];
        if (slot < 0) return;
        items_[static_cast<std::size_t>(slot)] = nullptr;
        c.listSlot_[index_] = -1;
        ++holes_;
    }
    template <class F>
    void forEach(F&& f) {
        // Passes nest when a callback starts another on the same list; only the outermost
        // compacts, since moving entries sooner would shift them under an outer index.
        ++depth_;
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (Component* c = items_[i]) f(*c);
        if (--depth_ == 0 && holes_ > 0) compact();
    }

private:
    // Closes up in place and keeps the order: A, null, C becomes A, C, and C's slot goes from 2 to
    // 1.
    void compact() {
        std::size_t out = 0;
        for (Component* c : items_)
            if (c) {
                c->listSlot_[index_] = static_cast<int>(out);
                items_[out++] = c;
            }
        items_.resize(out);
        holes_ = 0;
    }
    int index_;
    int depth_ = 0;
    std::size_t holes_ = 0;
    std::vector<Component*> items_;
};

Engine::Engine()
    : store_(std::make_unique<ProgressStore>()),
      physics_(std::make_unique<PhysicsWorld>()),
      http_(std::make_unique<HttpClient>()),
      mainThread_(std::this_thread::get_id()) {
    static std::atomic<std::uint64_t> serials{0};
    serial_ = ++serials;
    previous_ = gCurrent;
    gCurrent = this;
    for (int i = 0; i < kListCount; ++i) lists_.push_back(std::make_unique<ComponentList>(i));
    pendingStarts_.reserve(256);
}

Engine::~Engine() {
    // Scenes go while gCurrent still names this engine: ~GameObject reaches it there to take
    // components off the lists, the rosters and the scheduler.
    scenes_.unloadAll();
    freeDestroyed();
    for (LifeBlock* life : pendingStarts_) releaseLife(life);
    pendingStarts_.clear();
    store_->close();
    http_.reset();
    gCurrent = previous_;
}

Engine& Engine::current() {
    assert(gCurrent && "no engine is running");
    return *gCurrent;
}

Engine* Engine::currentOrNull() { return gCurrent; }

bool Engine::isMainThread() const { return std::this_thread::get_id() == mainThread_; }

void Engine::step(double unscaledDeltaTime) {
    if (unscaledDeltaTime < 0.0) unscaledDeltaTime = 0.0;
    time_.unscaledDeltaTime_ = unscaledDeltaTime;
    time_.deltaTime_ = unscaledDeltaTime * time_.timeScale_;
    time_.unscaledTime_ += unscaledDeltaTime;
    time_.time_ += time_.deltaTime_;
    ++time_.frameCount_;
    scheduler_.setClock(time_.time_, time_.frameCount_);

    http_->poll();
    runPosted();
    // Starts run twice: here so that components enabled since the last frame start before their
    // first fixedUpdate, and again below so that those enabled in the fixed steps start before
    // update.
    runPendingStarts();
    runFixedSteps();
    runPendingStarts();
    dispatch(kUpdateList);
    scheduler_.runDue(time_.time_, time_.frameCount_);
    dispatch(kLateList);
    if (render_) render_();
    dispatch(kGuiList);
    endFrame();
}

void Engine::runFixedSteps() {
    time_.fixedAccumulator_ += time_.deltaTime_;
    // A long hitch must not turn into a spiral of catch-up steps.
    int budget = 8;
    // The tolerance lets a step through when rounding left the accumulator a hair short of it.
    while (time_.fixedAccumulator_ >= Time::kFixedDeltaTime - 1e-9 && budget-- > 0) {
        time_.fixedAccumulator_ -= Time::kFixedDeltaTime;
        time_.fixedTime_ += Time::kFixedDeltaTime;
        time_.inFixedStep_ = true;
        physics_->simulate(static_cast<float>(Time::kFixedDeltaTime));
        dispatch(kFixedList);
        physics_->deliverContacts();
        time_.inFixedStep_ = false;
    }
    // Negative only when a ninth step was still due after eight; the time owed is then dropped.
    // After exactly eight, budget is 0 and the remainder carries over.
    if (budget < 0) time_.fixedAccumulator_ = 0.0;
}

void Engine::dispatch(int list) {
    ComponentList& l = *lists_[static_cast<std::size_t>(list)];
    switch (list) {
        case kUpdateList: l.forEach([](Component& c) { c.update(); }); break;
        case kFixedList: l.forEach([](Component& c) { c.fixedUpdate(); }); break;
        case kLateList: l.forEach([](Component& c) { c.lateUpdate(); }); break;
        case kGuiList: l.forEach([](Component& c) { c.onGUI(); }); break;
        default: break;
    }
}

void Engine::runPendingStarts() {
    // The size is read anew each time, so a component that start() enables is appended and started
    // in this same pass.
    for (std::size_t i = 0; i < pendingStarts_.size(); ++i) {
        LifeBlock* life = pendingStarts_[i];
        auto* c = static_cast<Component*>(life->target);
        if (!c) continue;
        // Cleared even when the start is skipped, so a component disabled meanwhile can queue
        // again when it is next enabled.
        c->startQueued_ = false;
        if (c->isDestroyed() || !c->enabledCalled_ || c->started_) continue;
        c->started_ = true;
        c->start();
        // Listed only after start(), which may itself have disabled or destroyed the component.
        if (!c->isDestroyed() && c->enabledCalled_) listComponent(*c);
    }
    for (LifeBlock* life : pendingStarts_) releaseLife(life);
    pendingStarts_.clear();
}

void Engine::postToMainThread(std::function<void()> work) {
    std::lock_guard lock(postedMutex_);
    posted_.push_back(std::move(work));
}

void Engine::runPosted() {
    {
        std::lock_guard lock(postedMutex_);
        if (posted_.empty()) return;
        // The swap lets the work run without the lock, so it may post again without deadlock; what
        // it posts waits for the next frame.
        runningPosted_.swap(posted_);
    }
    for (auto& work : runningPosted_) work();
    runningPosted_.clear();
}

void Engine::endFrame() {
    freeDestroyed();
    scenes_.endOfFrame();
    freeDestroyed();
    store_->commitAtFrameEnd();
    input_.endFrame();
}

// --- Objects. ---

GameObject& Engine::createObject(std::string name) {
    Scene* scene = scenes_.activeScene();
    if (!scene) scene = &scenes_.persistentScene();
    GameObject& object = scene->createRoot(std::move(name));
    if (!object.deferred_) syncSubtree(object);
    return object;
}

void Engine::noteCreated(GameObject& object) {
    if (buildStack_.empty()) return;
    object.deferred_ = true;
    buildStack_.back().push_back(&object);
}

void Engine::beginBuild() { buildStack_.emplace_back(); }

std::vector<GameObject*> Engine::endBuildDeferred() {
    std::vector<GameObject*> built = std::move(buildStack_.back());
    buildStack_.pop_back();
    return built;
}

void Engine::activateBuilt(std::vector<GameObject*>& built) {
    // Tops are picked while the flags still stand, since the test reads the parent's: with P and
    // its child C both built, only P is a top and C is reached through it. All flags are cleared
    // before the first sync, or activeInHierarchy would still answer false.
    std::vector<GameObject*> tops;
    for (GameObject* o : built)
        if (!o->parent_ || !o->parent_->deferred_) tops.push_back(o);
    for (GameObject* o : built) o->deferred_ = false;
    for (GameObject* o : tops)
        if (!o->isDestroyed()) syncSubtree(*o);
    built.clear();
}

void Engine::endBuild() {
    std::vector<GameObject*> built = endBuildDeferred();
    activateBuilt(built);
}

// Repeating it changes nothing once the flags agree with the activity. awake comes once, the first
// time the object is active, even if the component itself is disabled.
void Engine::syncComponent(Component& c) {
    if (c.isDestroyed() || !c.owner_) return;
    GameObject& o = *c.owner_;
    bool objectActive = o.activeInHierarchy();
    if (objectActive && !c.awoken_) {
        c.awoken_ = true;
        c.awake();
        if (c.isDestroyed()) return;
        objectActive = o.activeInHierarchy();
    }
    bool shouldRun = objectActive && c.enabled_;
    if (shouldRun && !c.enabledCalled_) enable(c);
    else if (!shouldRun && c.enabledCalled_) disable(c);
    // Disabling only the component leaves its routines alone here; they end when the object goes
    // inactive.
    if (!objectActive && !c.routines_.empty()) scheduler_.killRoutines(c);
}

// Parents come before children, and by index, because a callback may add components or children
// and make these vectors reallocate.
void Engine::syncSubtree(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) syncComponent(*o.components_[i]);
    for (std::size_t i = 0; i < o.children_.size(); ++i) syncSubtree(*o.children_[i]);
}

void Engine::enable(Component& c) {
    // Set first so that a sync from inside onEnable does not enable it a second time.
    c.enabledCalled_ = true;
    c.onEnable();
    if (c.isDestroyed() || !c.enabledCalled_) return;
    if (c.started_) {
        listComponent(c);
    } else if (!c.startQueued_) {
        // The flag keeps one queue entry however often the component is toggled before its start.
        // The retained block is released by runPendingStarts, or by the destructor.
        c.startQueued_ = true;
        retainLife(c.lifeBlock());
        pendingStarts_.push_back(c.lifeBlock());
    }
}

void Engine::disable(Component& c) {
    c.enabledCalled_ = false;
    unlistComponent(c);
    c.onDisable();
}

void Engine::listComponent(Component& c) {
    for (int i = 0; i < kListCount; ++i)
        if (c.hooks_ & kListHook[i]) lists_[static_cast<std::size_t>(i)]->add(c);
}

void Engine::unlistComponent(Component& c) {
    for (int i = 0; i < kListCount; ++i)
        if (c.listSlot_[i] >= 0) lists_[static_cast<std::size_t>(i)]->remove(c);
}

// onDestroy goes only to a component that was awoken. It is marked dead last, so this method's
// callbacks run before isDestroyed() turns true.
void Engine::destroyCallbacks(Component& c) {
    if (c.isDestroyed()) return;
    if (c.enabledCalled_) disable(c);
    if (!c.routines_.empty()) scheduler_.killRoutines(c);
    if (c.awoken_) c.onDestroy();
    c.markDead();
}

void Engine::destroySubtree(GameObject& o) {
    for (std::size_t i = 0; i < o.components_.size(); ++i) destroyCallbacks(*o.components_[i]);
    for (std::size_t i = 0; i < o.children_.size(); ++i)
        if (!o.children_[i]->isDestroyed()) destroySubtree(*o.children_[i]);
    o.markDead();
}

void Engine::destroy(GameObject& object) {
    if (object.isDestroyed()) return;
    destroySubtree(object);
    destroyedObjects_.push_back(&object);
}

void Engine::destroy(Component& component) {
    if (component.isDestroyed()) return;
    destroyCallbacks(component);
    destroyedComponents_.push_back(&component);
}

void Engine::releaseComponent(Component& c) {
    unlistComponent(c);
    // Freed without its onDisable (a scene dropped whole): no roster may keep it.
    for (auto& roster : rosters_)
        if (c.rosters_ > 0 && roster) roster->leave(c);
    if (!c.routines_.empty()) scheduler_.killRoutines(c);
}

void Engine::freeObject(std::unique_ptr<GameObject> object) { object.reset(); }

void Engine::freeDestroyed() {
    // Destructors may destroy more, so both queues are swapped out and the loop repeats until they
    // stay empty.
    while (!destroyedComponents_.empty() || !destroyedObjects_.empty()) {
        std::vector<Component*> components;
        components.swap(destroyedComponents_);
        for (Component* c : components) {
            GameObject* owner = c->owner_;
            // Freed with its object when that goes too.
            if (owner->isDestroyed()) continue;
            auto& list = owner->components_;
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == c; });
            if (it == list.end()) continue;
            std::unique_ptr<Component> owned = std::move(*it);
            list.erase(it);
            releaseComponent(*owned);
        }
        std::vector<GameObject*> objects;
        objects.swap(destroyedObjects_);
        // Decide first, free second: an object under a destroyed ancestor
        // goes with that ancestor, and its memory must not be touched after.
        // Each list that holds a destroyed object is swept once, so a whole
        // scene going at once costs a pass, not a search per object.
        using Owners = std::vector<std::unique_ptr<GameObject>>;
        std::vector<Owners*> lists;
        for (GameObject* o : objects) {
            bool underDestroyed = false;
            for (GameObject* p = o->parent_; p && !underDestroyed; p = p->parent_) underDestroyed = p->isDestroyed();
            if (underDestroyed) continue;
            Owners* list = o->parent_ ? &o->parent_->children_ : (o->scene_ ? &o->scene_->roots_ : nullptr);
            if (list && (lists.empty() || lists.back() != list) &&
                std::find(lists.begin(), lists.end(), list) == lists.end())
                lists.push_back(list);
        }
        for (Owners* list : lists) {
            Owners doomed;
            // Stable, because sibling order is hierarchy order: A, x, B with x destroyed leaves A,
            // B.
            auto keep = std::stable_partition(list->begin(), list->end(), [](const auto& o) { return !o->isDestroyed(); });
            std::move(keep, list->end(), std::back_inserter(doomed));
            list->erase(keep, list->end());
            doomed.clear();  // after the list is consistent again
        }
    }
}

void Engine::dontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.root();
    Scene& persistent = scenes_.persistentScene();
    if (root.scene_ == &persistent || !root.scene_) return;
    std::unique_ptr<GameObject> owned = root.scene_->releaseRoot(root);
    if (owned) persistent.adoptRoot(std::move(owned));
    noteHierarchyReordered();
}

ComponentRoster& Engine::roster(const ComponentType& type) {
    // Grows to fit the id: with 3 entries, id 5 makes 6, the gaps null. The rosters sit behind
    // pointers, so a reference handed out earlier survives the growth.
    if (type.id() >= rosters_.size()) rosters_.resize(type.id() + 1);
    std::unique_ptr<ComponentRoster>& roster = rosters_[type.id()];
    if (!roster) roster = std::make_unique<ComponentRoster>();
    return *roster;
}

// --- Application events. ---

void Engine::applicationFocus(bool focused) {
    platform_.focused = focused;
    lists_[kApplicationList]->forEach([&](Component& c) { c.onApplicationFocus(focused); });
    // Committed after the callbacks, so what they just stored is included; gaining focus commits
    // nothing here.
    if (!focused) store_->commitPending();
}

void Engine::applicationPause(bool paused) {
    platform_.paused = paused;
    lists_[kApplicationList]->forEach([&](Component& c) { c.onApplicationPause(paused); });
    if (paused) store_->commitPending();
}

void Engine::applicationQuit() {
    lists_[kApplicationList]->forEach([](Component& c) { c.onApplicationQuit(); });
    store_->commitPending();
    platform_.quit();
}

}  // namespace pd
