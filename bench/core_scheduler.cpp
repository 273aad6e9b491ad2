// Scheduling and firing 10,000 delayed calls and routine waits against a
// std::priority_queue doing the same work (goal: within 2x), and a count of
// heap allocations per frame once routines loop in a steady state (goal: 0).

#include <atomic>
#include <cstdlib>
#include <functional>
#include <new>
#include <queue>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {
// Atomic because any thread may allocate. Relaxed order is enough, since only the total is read
// and no other data depends on it.
std::atomic<long> gAllocations{0};
}

// The counting allocator below replaces the global pair; GCC cannot see that
// the replaced new and delete belong together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like running out of memory here, so a request
    // for zero bytes asks for one.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Caller : pd::Component {
    long calls = 0;
    void Fire() { ++calls; }
};

struct Looper : pd::Component {
    long laps = 0;
    // Each lap suspends twice, once on a timed wait and once on the next frame, so the steady
    // state covers both kinds of waiting.
    pd::Routine Loop() {
        for (;;) {
            co_await pd::wait(0.05);
            ++laps;
            co_await pd::nextFrame();
        }
    }
};

struct PlainCall {
    double due;
    long sequence;
    Caller* target;
    void (Caller::*method)();
    // With std::greater the queue keeps its smallest element on top, so the earliest call comes
    // out first. Ties go by sequence: calls 0 and 7 are both due at 0, and 0 fires before 7.
    bool operator>(const PlainCall& o) const { return due != o.due ? due > o.due : sequence > o.sequence; }
};

void BM_DelayedCallsVersusPriorityQueue(benchmark::State& state) {
    const int count = 10000;
    pd::Engine engine;
    std::vector<Caller*> callers;
    for (int i = 0; i < 100; ++i) callers.push_back(&engine.createObject("C").addComponent<Caller>());
    engine.step(1.0 / 60);
    pd::bench::PairTimer timer;
    long rounds = 0;
    for (auto _ : state) {
        timer.target([&] {
            // Spreads 10,000 calls over 100 components, with delays from 0 to 6 ms that repeat
            // every seven calls, so there are many ties.
            for (int i = 0; i < count; ++i) callers[static_cast<std::size_t>(i % 100)]->invoke(&Caller::Fire, 0.001f * static_cast<float>(i % 7));
            // Passes a time one second ahead and the next frame number, so the delays of at most 6
            // ms have all run out. This fires the calls without paying for a whole engine step.
            engine.scheduler().runDue(engine.time().time() + 1.0, engine.time().frameCount() + 1);
        });
        timer.baseline([&] {
            std::priority_queue<PlainCall, std::vector<PlainCall>, std::greater<>> queue;
            for (int i = 0; i < count; ++i)
                queue.push({0.001 * (i % 7), i, callers[static_cast<std::size_t>(i % 100)], &Caller::Fire});
            while (!queue.empty()) {
                // Copied before the pop, because pop destroys the element that top() refers to.
                PlainCall c = queue.top();
                queue.pop();
                (c.target->*c.method)();
            }
        });
        ++rounds;
    }
    // Rounds times 10,000 gives the number of calls, so the reported nanoseconds are per call,
    // scheduling and firing together.
    timer.report(state, "delayed calls vs priority_queue", 2.0, static_cast<double>(rounds) * count);
}
BENCHMARK(BM_DelayedCallsVersusPriorityQueue)->MinTime(0.5);

void BM_SteadyStateRoutineAllocations(benchmark::State& state) {
    pd::Engine engine;
    for (int i = 0; i < 1000; ++i) {
        auto& looper = engine.createObject("L").addComponent<Looper>();
        looper.startRoutine(looper.Loop());
    }
    for (int i = 0; i < 120; ++i) engine.step(1.0 / 60);  // queues reach their working size
    long frames = 0;
    // Read after the warm-up, so creating the objects, starting their routines and growing the
    // queues do not count.
    long before = gAllocations.load();
    for (auto _ : state) {
        engine.step(1.0 / 60);
        ++frames;
    }
    double perFrame = static_cast<double>(gAllocations.load() - before) / static_cast<double>(frames);
    state.counters["allocations_per_frame"] = perFrame;
    std::printf("steady-state routines: %.2f heap allocations per frame (goal 0)\n", perFrame);
}
BENCHMARK(BM_SteadyStateRoutineAllocations)->Iterations(600);

}  // namespace

BENCHMARK_MAIN();
