// Per-frame update dispatch over 2,000 components whose objects are
// scattered in memory, against a plain loop of virtual calls over the same
// components. Goal: within 1.5x.

#include <memory>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

struct Ticker : pd::Component {
    int ticks = 0;
    void update() override { ++ticks; }
};

void BM_UpdateDispatchVersusVirtualLoop(benchmark::State& state) {
    const int count = 2000;
    pd::Engine engine;
    std::vector<pd::Component*> components;
    std::vector<std::unique_ptr<char[]>> spacers;
    for (int i = 0; i < count; ++i) {
        // Interleave allocations so objects do not sit in one tidy block.
        spacers.emplace_back(new char[64 + (i * 37) % 512]);
        components.push_back(&engine.createObject("T").addComponent<Ticker>());
    }
    engine.step(1.0 / 60);  // starts run; from here on each frame only updates
    pd::bench::PairTimer timer;
    long frames = 0;
    for (auto _ : state) {
        timer.target([&] { engine.step(1.0 / 60); });
        timer.baseline([&] {
            for (pd::Component* c : components) c->update();
        });
        ++frames;
    }
    timer.report(state, "update dispatch vs virtual loop", 1.5, static_cast<double>(frames) * count);
}
BENCHMARK(BM_UpdateDispatchVersusVirtualLoop)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
