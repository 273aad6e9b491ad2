// World poses in a hierarchy of 2,000 objects (200 roots of 9 children
// each), a tenth of them moving each frame: moving them and reading their
// world poses back through the engine's cached transforms, against a plain
// loop that moves the same objects in flat arrays and composes each with
// its parent's pose (goal <= 1.5).

#include <random>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

constexpr int kRoots = 200;
constexpr int kChildren = 9;
constexpr int kMoving = (kRoots * (kChildren + 1)) / 10;

struct PlainPose {
    pd::Vec3 position;
    pd::Quat rotation;
    pd::Vec3 scale = pd::Vec3::one();
};

void BM_WorldPosesVersusPlainLoop(benchmark::State& state) {
    pd::Engine engine;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> spread(-100.0f, 100.0f);
    std::vector<pd::Transform*> children;
    for (int r = 0; r < kRoots; ++r) {
        pd::GameObject& root = engine.createObject("Block");
        root.transform().localPosition = pd::Vec3{spread(random), 0, spread(random)};
        root.transform().localRotation = pd::Quat::euler({0, spread(random), 0});
        for (int c = 0; c < kChildren; ++c) {
            pd::GameObject& child = root.createChild("Part");
            child.transform().localPosition = pd::Vec3{spread(random) * 0.05f, 0, spread(random) * 0.05f};
            children.push_back(&child.transform());
        }
    }
    // The same objects in flat arrays: parents' poses and the movers' own.
    std::vector<PlainPose> parentPose(children.size()), local(children.size()), world(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const pd::Transform& p = *children[i]->parent();
        parentPose[i] = {p.position(), p.rotation(), p.lossyScale()};
        local[i] = {children[i]->localPosition, children[i]->localRotation, children[i]->localScale};
    }
    std::vector<int> movers;
    std::uniform_int_distribution<int> pick(0, static_cast<int>(children.size()) - 1);
    for (int i = 0; i < kMoving; ++i) movers.push_back(pick(random));

    const pd::Vec3 step{0.01f, 0, 0.02f};
    pd::Vec3 sum;
    pd::bench::PairTimer timer;
    long frames = 0;
    for (auto _ : state) {
        timer.target([&] {
            for (int m : movers) children[static_cast<std::size_t>(m)]->localPosition += step;
            for (int m : movers) {
                const pd::Transform& t = *children[static_cast<std::size_t>(m)];
                sum += t.position() + t.rotation() * pd::Vec3::forward() + t.lossyScale();
            }
        });
        timer.baseline([&] {
            for (int m : movers) local[static_cast<std::size_t>(m)].position += step;
            for (int m : movers) {
                const std::size_t i = static_cast<std::size_t>(m);
                const PlainPose& p = parentPose[i];
                PlainPose& w = world[i];
                w.position = p.position + p.rotation * pd::scale(p.scale, local[i].position);
                w.rotation = p.rotation * local[i].rotation;
                w.scale = pd::scale(p.scale, local[i].scale);
                sum += w.position + w.rotation * pd::Vec3::forward() + w.scale;
            }
        });
        ++frames;
    }
    benchmark::DoNotOptimize(sum);
    timer.report(state, "world poses, 2000 objects with a tenth moving, vs a plain loop over the movers", 1.5,
                 static_cast<double>(frames) * kMoving);
}
BENCHMARK(BM_WorldPosesVersusPlainLoop)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
