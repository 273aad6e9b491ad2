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
    for (Timer& t : heap_) {
        releaseLife(t.life);
        if (t.task && t.task->dead && t.task->waiting == RoutineTask::Wait::Time) delete t.task;
    }
    for (auto* list : {&frameWaiters_, &untilWaiters_})
        for (RoutineTask* task : *list)
            if (task->dead) delete task;
}

bool Scheduler::later(const Timer& a, const Timer& b) {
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
    push({now_ + std::max(0.0, delay), nextSequence_++, life, &component, method, interval, nullptr});
}

void Scheduler::cancelInvoke(const Component& component, Component::Method method) {
    for (Timer& t : heap_) {
        if (t.task || t.component != &component || t.life != component.lifeBlock()) continue;
        if (method == nullptr || t.method == method) t.method = nullptr;
    }
}

bool Scheduler::isInvoking(const Component& component, Component::Method method) const {
    for (const Timer& t : heap_) {
        if (t.task || t.method == nullptr || t.component != &component || t.life != component.lifeBlock()) continue;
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
    auto* task = new RoutineTask;
    task->owner = &component;
    task->root = routine.release();
    task->resumePoint = task->root;
    component.routineTasks().push_back(task);
    ++liveTasks_;
    resume(*task);
}

void Scheduler::resume(RoutineTask& task) {
    RoutineTask* previous = tCurrentTask;
    tCurrentTask = &task;
    task.waiting = RoutineTask::Wait::None;
    task.running = true;
    task.resumePoint.resume();
    task.running = false;
    tCurrentTask = previous;
    if (task.dead) {
        if (task.root) {
            task.root.destroy();
            task.root = {};
        }
        // Still parked somewhere: that list frees it when it meets it.
        if (task.waiting == RoutineTask::Wait::None) delete &task;
    } else if (task.root.done()) {
        finish(task);
    }
}

void Scheduler::finish(RoutineTask& task) {
    auto& list = task.owner->routineTasks();
    list.erase(std::remove(list.begin(), list.end(), &task), list.end());
    task.root.destroy();
    --liveTasks_;
    delete &task;
}

void Scheduler::kill(RoutineTask& task) {
    if (task.dead) return;
    task.dead = true;
    --liveTasks_;
    if (task.running) return;  // resume() cleans up once the step returns
    task.root.destroy();
    task.root = {};
    if (task.waiting == RoutineTask::Wait::None) delete &task;
}

void Scheduler::killRoutines(Component& component) {
    std::vector<RoutineTask*> tasks;
    tasks.swap(component.routineTasks());
    for (RoutineTask* task : tasks) kill(*task);
}

RoutineTask* Scheduler::runningTask() { return tCurrentTask; }

void Scheduler::parkForTime(RoutineTask& task, coro::coroutine_handle<> at, double seconds) {
    task.resumePoint = at;
    task.waiting = RoutineTask::Wait::Time;
    push({now_ + std::max(0.0, seconds), nextSequence_++, nullptr, nullptr, nullptr, -1.0f, &task});
}

void Scheduler::parkForFrame(RoutineTask& task, coro::coroutine_handle<> at) {
    task.resumePoint = at;
    task.waiting = RoutineTask::Wait::Frame;
    task.parkedFrame = frame_;
    frameWaiters_.push_back(&task);
}

void Scheduler::parkUntil(RoutineTask& task, coro::coroutine_handle<> at, std::function<bool()> predicate) {
    task.resumePoint = at;
    task.waiting = RoutineTask::Wait::Until;
    task.predicate = std::move(predicate);
    task.parkedFrame = frame_;
    untilWaiters_.push_back(&task);
}

void Scheduler::runWaitList(std::vector<RoutineTask*>& list, bool untilList) {
    scratch_.clear();
    scratch_.swap(list);  // tasks parking again during this pass go to `list`
    for (std::size_t i = 0; i < scratch_.size(); ++i) {
        RoutineTask* task = scratch_[i];
        if (task->dead) {
            delete task;
            continue;
        }
        bool due = task->parkedFrame < frame_ && (!untilList || task->predicate());
        if (!due) {
            list.push_back(task);
            continue;
        }
        task->predicate = nullptr;
        resume(*task);
    }
    scratch_.clear();
}

void Scheduler::runDue(double now, std::uint64_t frame) {
    now_ = now;
    frame_ = frame;
    const std::uint64_t limit = nextSequence_;
    // Frame times add up with rounding error; a microsecond of slack keeps
    // "after 2.5 s" on the frame that reaches 2.5 s.
    const double dueBy = now + 1e-6;
    while (!heap_.empty() && heap_.front().due <= dueBy && heap_.front().sequence < limit) {
        Timer t = pop();
        if (t.task) {
            if (t.task->dead) delete t.task;
            else resume(*t.task);
            continue;
        }
        LifeBlock* life = t.life;
        if (t.method && life->target) {
            Component* component = t.component;
            if (t.interval >= 0.0f) {
                retainLife(life);
                push({t.due + std::max(t.interval, 1e-4f), nextSequence_++, life, component, t.method, t.interval, nullptr});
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
