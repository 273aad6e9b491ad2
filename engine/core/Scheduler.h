#pragma once
// One queue of everything that waits on game time: named delayed calls and
// parked routines, ordered by due time and then by scheduling order. Calls
// scheduled while the queue runs wait for the next frame, so a zero-delay
// call can never starve the frame.

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Coroutine.h"

namespace pd {

struct RoutineTask {
    Component* owner = nullptr;
    Routine::Handle root;
    coro::coroutine_handle<> resumePoint;
    std::function<bool()> predicate;
    enum class Wait : std::uint8_t { None, Time, Frame, Until } waiting = Wait::None;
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
        RoutineTask* task;
    };
    static bool later(const Timer& a, const Timer& b);
    void push(Timer timer);
    Timer pop();
    void resume(RoutineTask& task);
    void kill(RoutineTask& task);
    void finish(RoutineTask& task);
    void runWaitList(std::vector<RoutineTask*>& list, bool untilList);

    std::vector<Timer> heap_;
    std::vector<RoutineTask*> frameWaiters_;
    std::vector<RoutineTask*> untilWaiters_;
    std::vector<RoutineTask*> scratch_;
    std::uint64_t nextSequence_ = 0;
    std::size_t liveTasks_ = 0;
    double now_ = 0.0;
    std::uint64_t frame_ = 0;
};

}  // namespace pd
