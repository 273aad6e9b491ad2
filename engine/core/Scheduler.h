#pragma once
// One queue of everything that waits on game time: named delayed calls and
// parked routines, ordered by due time and then by scheduling order. Calls
// scheduled while the queue runs wait for the next frame, so a zero-delay
// call can never starve the frame.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace pd {

// One started routine. The scheduler owns it (and through it the coroutine
// frames); timers, wait lists and the owning component hold handles.
struct RoutineTask {
    Component* owner = nullptr;
    RoutineHandle handle;
    Routine root;
    coro::coroutine_handle<> resumePoint;
    std::function<bool()> predicate;
    bool dead = false;
    bool running = false;
    std::uint64_t parkedFrame = 0;
};

class Scheduler {
public:
    Scheduler();
    ~Scheduler();

    void addInvoke(Component& component, Component::Method method, double delay, float interval);
    // A null method cancels every pending call of the component.
    void cancelInvoke(const Component& component, Component::Method method);
    bool isInvoking(const Component& component, Component::Method method) const;

    void startRoutine(Component& component, Routine routine);
    void killRoutines(Component& component);

    // Runs the delayed calls and routine resumptions due at `now` (game time).
    void runDue(double now, std::uint64_t frame);

    // Called by the awaitables from inside a running routine.
    static RoutineTask* runningTask();
    void parkForTime(RoutineTask& task, coro::coroutine_handle<> at, double seconds);
    void parkForFrame(RoutineTask& task, coro::coroutine_handle<> at);
    void parkUntil(RoutineTask& task, coro::coroutine_handle<> at, std::function<bool()> predicate);

    std::size_t pendingTimers() const { return heap_.size(); }
    std::size_t liveRoutines() const { return liveTasks_; }
    void setClock(double now, std::uint64_t frame) { now_ = now; frame_ = frame; }

private:
    struct Timer {
        double due;
        std::uint64_t sequence;
        LifeBlock* life;  // retained while queued (delayed calls only)
        Component* component;
        Component::Method method;
        float interval;
        bool routine;  // a parked routine's wake-up, not a delayed call
        RoutineHandle task;
    };
    struct Slot {
        std::unique_ptr<RoutineTask> task;
        std::uint32_t generation = 0;
    };
    static bool later(const Timer& a, const Timer& b);
    void push(Timer timer);
    Timer pop();
    RoutineTask& adopt(Component& owner, Routine routine);
    RoutineTask* find(RoutineHandle handle) const;
    // The one place a task is freed: its slot turns stale for every handle.
    void release(RoutineTask& task);
    void resume(RoutineTask& task);
    void kill(RoutineTask& task);
    void finish(RoutineTask& task);
    void runWaitList(std::vector<RoutineHandle>& list, bool untilList);

    std::vector<Timer> heap_;
    std::vector<Slot> slots_;
    std::vector<std::uint32_t> freeSlots_;
    std::vector<RoutineHandle> frameWaiters_;
    std::vector<RoutineHandle> untilWaiters_;
    std::vector<RoutineHandle> scratch_;
    std::uint64_t nextSequence_ = 0;
    std::size_t liveTasks_ = 0;
    double now_ = 0.0;
    std::uint64_t frame_ = 0;
};

}  // namespace pd
