// Building a scene of 2,000 objects with 3 components each against creating
// the same objects with make_unique in a loop. Goal: within 3x.

#include <memory>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// The three parts carry an int, a float and a string, and PartB alone overrides update(). Both
// sides of the benchmark create the same three types, so the component's own cost is equal.
struct PartA : pd::Component { int value = 1; };
struct PartB : pd::Component { float value = 2; void update() override { value += 1; } };
struct PartC : pd::Component { std::string value = "c"; };

// One baseline object costs at least four heap allocations, itself and three components, so 2,000
// objects cost at least 8,000, plus the growth of the unreserved component vector.
struct PlainObject {
    std::string name;
    std::vector<std::unique_ptr<pd::Component>> components;
};

void BM_SceneBuildVersusMakeUnique(benchmark::State& state) {
    const int count = 2000;
    pd::Engine engine;
    engine.scenes().registerScene("Bench", 0, [&](pd::Scene& scene) {
        for (int i = 0; i < count; ++i) {
            pd::GameObject& o = scene.createRoot("Object");
            o.addComponent<PartA>();
            o.addComponent<PartB>();
            o.addComponent<PartC>();
        }
    });
    pd::bench::PairTimer timer;
    long builds = 0;
    for (auto _ : state) {
        timer.target([&] {
            engine.scenes().loadScene("Bench");
            engine.scenes().endOfFrame();  // build, activate; the old copy is destroyed first
        });
        // The vector dies at the end of the lambda, so destroying the objects is timed too, as the
        // scene side is timed destroying its old copy.
        timer.baseline([&] {
            std::vector<std::unique_ptr<PlainObject>> objects;
            objects.reserve(count);
            for (int i = 0; i < count; ++i) {
                auto o = std::make_unique<PlainObject>();
                o->name = "Object";
                o->components.push_back(std::make_unique<PartA>());
                o->components.push_back(std::make_unique<PartB>());
                o->components.push_back(std::make_unique<PartC>());
                objects.push_back(std::move(o));
            }
            // Keeps the optimizer from dropping objects that nothing reads.
            benchmark::DoNotOptimize(objects.data());
        });
        ++builds;
    }
    // The last argument is the number of objects built per side: 10 builds give 20,000.
    timer.report(state, "scene build vs make_unique", 3.0, static_cast<double>(builds) * count);
}
BENCHMARK(BM_SceneBuildVersusMakeUnique)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
