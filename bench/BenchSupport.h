#pragma once
// Paired measurements: the engine path and its plain baseline run in the
// same iteration, so machine noise hits both alike and the ratio is fair.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace pd::bench {

class PairTimer {
public:
    template <class F>
    void target(F&& f) { targetSeconds_ += time(f); }
    template <class F>
    void baseline(F&& f) { baselineSeconds_ += time(f); }
    double ratio() const { return baselineSeconds_ > 0 ? targetSeconds_ / baselineSeconds_ : 0.0; }
    void report(benchmark::State& state, const char* what, double goal, double units) {
        state.counters["ratio"] = ratio();
        state.counters["target_ns"] = targetSeconds_ * 1e9 / units;
        state.counters["baseline_ns"] = baselineSeconds_ * 1e9 / units;
        std::printf("%s: ratio %.3f (goal <= %.2f)\n", what, ratio(), goal);
    }

private:
    template <class F>
    static double time(F& f) {
        auto t0 = std::chrono::steady_clock::now();
        f();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    }
    double targetSeconds_ = 0, baselineSeconds_ = 0;
};

}  // namespace pd::bench
