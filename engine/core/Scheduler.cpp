/*
 * Drives delayed calls and routines from runDue, which works through the timer heap, then the
 * frame waiters, then the condition waiters. startRoutine runs a routine's first step at once;
 * when a step awaits, the awaitable finds its task through the thread-local pointer set by resume
 * and parks it with the point to continue from. Timers and wait lists name routines by slot and
 * generation, so one that has ended is simply not found. Delayed calls hold the component's life
 * block instead.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace pd {
namespace {
thread_local RoutineTask* tCurrentTask = nullptr;
}

Scheduler::Scheduler() {
    heap_.reserve(256);
    frameWaiters_.reserve(64);
    untilWaiters_.reserve(64);
    scratch_.reserve(64);
}

Scheduler::~Scheduler() {
    for (Timer& t : heap_) releaseLife(t.life);
}

bool Scheduler::later(const Timer& a, const Timer& b) {
    // The standard heap keeps its greatest element in front, so ordering by "later" puts the
    // earliest timer there. Equal due times fall back on the sequence, first scheduled first.
    return a.due != b.due ? a.due > b.due : a.sequence > b.sequence;
}

void Scheduler::push(Timer timer) {
    heap_.push_back(timer);
    std::push_heap(heap_.begin(), heap_.end(), later);
}

Scheduler::Timer Scheduler::pop() {
    std::pop_heap(heap_.begin(), heap_.end(), later);
    Timer t = heap_.back();
    heap_.pop_back();
    return t;
}

void Scheduler::addInvoke(Component& component, Component::Method method, double delay, float interval) {
    LifeBlock* life = component.lifeBlock();
    retainLife(life);
    // A negative delay counts as zero, and a negative interval means the call runs once.
    push({now_ + std::max(0.0, delay), nextSequence_++, life, &component, method, interval, false, {}});
}

void Scheduler::cancelInvoke(const Component& component, Component::Method method) {
    for (Timer& t : heap_) {
        // The life block is compared as well as the address, since a new component may be built
        // where a destroyed one stood.
        if (t.routine || t.component != &component || t.life != component.lifeBlock()) continue;
        // The entry is only blanked, as erasing it would disturb the heap order. runDue drops it
        // and releases its life block when it falls due; until then pendingTimers still counts it.
        if (method == nullptr || t.method == method) t.method = nullptr;
    }
}

bool Scheduler::isInvoking(const Component& component, Component::Method method) const {
    for (const Timer& t : heap_) {
        if (t.routine || t.method == nullptr || t.component != &component || t.life != component.lifeBlock()) continue;
        if (method == nullptr || t.method == method) return true;
    }
    return false;
}

void Scheduler::startRoutine(Component& component, Routine routine) {
    if (routine.done()) return;
    if (!component.isActiveAndEnabled()) {
        Log::warning("Routine not started on '" + component.name() +
                     "': its object is inactive or the component disabled. Activate it first.");
        return;
    }
    RoutineTask& task = adopt(component, std::move(routine));
    // Listed and counted before the first step, because the routine may end within that step and
    // finish undoes both.
    component.routineTasks().push_back(task.handle);
    ++liveTasks_;
    resume(task);
}

RoutineTask& Scheduler::adopt(Component& owner, Routine routine) {
    std::uint32_t slot;
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    auto task = std::make_unique<RoutineTask>();
    task->owner = &owner;
    task->handle = {slot, slots_[slot].generation};
    task->resumePoint = routine.handle();
    task->root = std::move(routine);
    slots_[slot].task = std::move(task);
    return *slots_[slot].task;
}

RoutineTask* Scheduler::find(RoutineHandle handle) const {
    if (handle.slot >= slots_.size()) return nullptr;
    const Slot& slot = slots_[handle.slot];
    return slot.generation == handle.generation ? slot.task.get() : nullptr;
}

void Scheduler::release(RoutineTask& task) {
    const std::uint32_t index = task.handle.slot;
    // Out of the slot first: destroying the frame runs the routine's
    // destructors, which may start or stop other routines.
    std::unique_ptr<RoutineTask> doomed = std::move(slots_[index].task);
    // Makes old handles stale: a timer holding slot 3, generation 0 finds nothing once the slot is
    // at generation 1, even after another task moves in.
    ++slots_[index].generation;
    freeSlots_.push_back(index);
}

void Scheduler::resume(RoutineTask& task) {
    // A step may start another routine, which resumes inside this one. Restoring the outer task
    // afterwards makes its next await park the right routine.
    RoutineTask* previous = tCurrentTask;
    tCurrentTask = &task;
    task.running = true;
    task.resumePoint.resume();
    task.running = false;
    tCurrentTask = previous;
    // Killed during its own step: freed now that the step has returned.
    if (task.dead) release(task);
    else if (task.root.done()) finish(task);
}

void Scheduler::finish(RoutineTask& task) {
    auto& list = task.owner->routineTasks();
    list.erase(std::remove(list.begin(), list.end(), task.handle), list.end());
    --liveTasks_;
    release(task);
}

void Scheduler::kill(RoutineTask& task) {
    // A second kill must not lower liveTasks_ again. A running task is only marked, since its
    // frame is still executing; resume frees it.
    if (task.dead) return;
    task.dead = true;
    --liveTasks_;
    if (!task.running) release(task);
}

void Scheduler::killRoutines(Component& component) {
    std::vector<RoutineHandle> handles;
    // Emptying the component's list first keeps this loop valid if a destroyed frame starts or
    // stops routines on the same component.
    handles.swap(component.routineTasks());
    for (RoutineHandle handle : handles)
        if (RoutineTask* task = find(handle)) kill(*task);
}

RoutineTask* Scheduler::runningTask() { return tCurrentTask; }

void Scheduler::parkForTime(RoutineTask& task, coro::coroutine_handle<> at, double seconds) {
    task.resumePoint = at;
    push({now_ + std::max(0.0, seconds), nextSequence_++, nullptr, nullptr, nullptr, -1.0f, true, task.handle});
}

void Scheduler::parkForFrame(RoutineTask& task, coro::coroutine_handle<> at) {
    task.resumePoint = at;
    task.parkedFrame = frame_;
    frameWaiters_.push_back(task.handle);
}

void Scheduler::parkUntil(RoutineTask& task, coro::coroutine_handle<> at, std::function<bool()> predicate) {
    task.resumePoint = at;
    task.predicate = std::move(predicate);
    task.parkedFrame = frame_;
    untilWaiters_.push_back(task.handle);
}

void Scheduler::runWaitList(std::vector<RoutineHandle>& list, bool untilList) {
    scratch_.clear();
    scratch_.swap(list);  // tasks parking again during this pass go to `list`
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        RoutineTask* task = find(scratch_[i]);
        if (!task) continue;  // ended while it waited
        // A routine woken by a timer in frame 7 may park for the next frame before this pass
        // begins. Its parkedFrame of 7 holds it back until frame 8, and a predicate is likewise
        // first tested in a later frame.
        bool due = task->parkedFrame < frame_ && (!untilList || task->predicate());
        if (!due) {
            list.push_back(scratch_[i]);
            continue;
        }
        // Cleared before resuming, because the step may park with a new predicate or free the
        // task.
        task->predicate = nullptr;
        resume(*task);
    }
    scratch_.clear();
}

void Scheduler::runDue(double now, std::uint64_t frame) {
    now_ = now;
    frame_ = frame;
    // With a limit of 40, a zero-delay call added during this loop gets sequence 40 or higher and
    // is not run by it.
    const std::uint64_t limit = nextSequence_;
    // Frame times add up with rounding error; a microsecond of slack keeps
    // "after 2.5 s" on the frame that reaches 2.5 s.
    const double dueBy = now + 1e-6;
    while (!heap_.empty() && heap_.front().due <= dueBy && heap_.front().sequence < limit) {
        Timer t = pop();
        if (t.routine) {
            if (RoutineTask* task = find(t.task)) resume(*task);
            continue;
        }
        LifeBlock* life = t.life;
        if (t.method && life->target) {
            Component* component = t.component;
            if (t.interval >= 0.0f) {
                // The repeat is queued before the call so the method can cancel it, and needs its
                // own hold on the life block. Its time counts from the due time, not from now: due
                // at 2.0 with interval 0.5 gives 2.5, even if the frame came at 2.03.
                retainLife(life);
                push({t.due + std::max(t.interval, 1e-4f), nextSequence_++, life, component, t.method, t.interval, false, {}});
            }
            (component->*t.method)();
        }
        releaseLife(life);
    }
    runWaitList(frameWaiters_, false);
    runWaitList(untilWaiters_, true);
}

void Routine::promise_type::unhandled_exception() {
    Log::error("A routine threw an exception; it was stopped.");
}

// Works only within a routine's step, as runningTask is null outside resume.
void WaitSeconds::await_suspend(coro::coroutine_handle<> h) {
    RoutineTask* task = Scheduler::runningTask();
    Engine::current().scheduler().parkForTime(*task, h, seconds);
}

void WaitNextFrame::await_suspend(coro::coroutine_handle<> h) {
    RoutineTask* task = Scheduler::runningTask();
    Engine::current().scheduler().parkForFrame(*task, h);
}

void WaitUntil::await_suspend(coro::coroutine_handle<> h) {
    RoutineTask* task = Scheduler::runningTask();
    Engine::current().scheduler().parkUntil(*task, h, std::move(predicate));
}

}  // namespace pd
