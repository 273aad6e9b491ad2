#pragma once
// Routines are C++20 coroutines owned by a component:
//
//     Routine Menu_::Loading(std::string levelName) {
//         co_await wait(1.5f);          // game time
//         while (!done) co_await nextFrame();
//         co_await until([&] { return ready; });
//         co_await otherRoutine();      // nested, resumes us when it ends
//     }
//
// A routine dies with its component, or when the component's object is
// deactivated; its frame is destroyed then, so locals are cleaned up.
//
// g++ 12 destroys a lambda temporary twice when it becomes the std::function
// of `co_await until(...)`: let such predicates capture `this`, references or
// raw pointers only, never an owning value (a shared_ptr would be freed early).

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.h"

namespace pd {

struct RoutineTask;

// A weak handle to a running routine: its slot in the scheduler and the
// slot's generation when the routine started. The scheduler owns every
// task; a handle to one that has ended finds nothing.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    bool operator==(const RoutineHandle&) const = default;
};

class Routine {
public:
    struct promise_type {
        coro::coroutine_handle<> continuation;
        Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            coro::coroutine_handle<> await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
                auto next = h.promise().continuation;
                return next ? next : coro::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

    // Awaiting a routine runs it as a nested step of the caller.
    bool await_ready() const noexcept { return done(); }
    coro::coroutine_handle<> await_suspend(coro::coroutine_handle<> caller) noexcept {
        handle_.promise().continuation = caller;
        return handle_;
    }
    void await_resume() const noexcept {}

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Awaitables. They park the running task with the scheduler.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> h);
    void await_resume() const noexcept {}
};
struct WaitNextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(coro::coroutine_handle<> h);
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(coro::coroutine_handle<> h);
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) { return {seconds}; }
inline WaitNextFrame nextFrame() { return {}; }
inline WaitUntil until(std::function<bool()> predicate) { return {std::move(predicate)}; }

}  // namespace pd
