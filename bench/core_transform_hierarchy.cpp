// World poses in a hierarchy of 2,008 objects four levels deep (8 towns,
// 5 districts each, 7 blocks each, 6 parts each), a tenth of them (parts)
// moving each frame: moving them and reading their world poses back through
// the engine's cached transforms, against a plain loop that moves the same
// objects in flat arrays and composes each with its parent's world map
// (goal <= 1.5).

#include <random>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

constexpr int kTowns = 8, kDistricts = 5, kBlocks = 7, kParts = 6;
constexpr int kObjects = kTowns * (1 + kDistricts * (1 + kBlocks * (1 + kParts)));
constexpr int kMoving = kObjects / 10;

struct PlainPose {
    pd::Vec3 position;
    pd::Quat rotation;
    pd::Vec3 scale = pd::Vec3::one();
};
// A parent's world map: columns and origin.
struct PlainMap {
    pd::Vec3 x, y, z, origin;
    pd::Quat rotation;
    pd::Vec3 scale;
};

void BM_WorldPosesVersusPlainLoop(benchmark::State& state) {
    pd::Engine engine;
    std::mt19937 random(11);
    std::uniform_real_distribution<float> spread(-100.0f, 100.0f), turn(0.0f, 360.0f);
    auto place = [&](pd::GameObject& o, float reach) {
        o.transform().localPosition = pd::Vec3{spread(random) * reach, 0, spread(random) * reach};
        o.transform().localRotation = pd::Quat::euler({0, turn(random), 0});
    };
    std::vector<pd::Transform*> children;
    for (int t = 0; t < kTowns; ++t) {
        pd::GameObject& town = engine.createObject("Town");
        place(town, 1.0f);
        for (int d = 0; d < kDistricts; ++d) {
            pd::GameObject& district = town.createChild("District");
            place(district, 0.3f);
            for (int b = 0; b < kBlocks; ++b) {
                pd::GameObject& block = district.createChild("Block");
                place(block, 0.1f);
                for (int p = 0; p < kParts; ++p) {
                    pd::GameObject& part = block.createChild("Part");
                    place(part, 0.02f);
                    children.push_back(&part.transform());
                }
            }
        }
    }
    // The same objects in flat arrays: parents' world maps and the movers' own poses.
    std::vector<PlainMap> parentMap(children.size());
    std::vector<PlainPose> local(children.size()), world(children.size());
    for (std::size_t i = 0; i < children.size(); ++i) {
        const pd::Transform& p = *children[i]->parent();
        const pd::Vec3 o = p.transformPoint({0, 0, 0});
        parentMap[i] = {p.transformPoint({1, 0, 0}) - o, p.transformPoint({0, 1, 0}) - o, p.transformPoint({0, 0, 1}) - o,
                        o, p.rotation(), p.lossyScale()};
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
                const PlainMap& p = parentMap[i];
                const pd::Vec3 at = local[i].position;
                PlainPose& w = world[i];
                w.position = p.x * at.x + p.y * at.y + p.z * at.z + p.origin;
                w.rotation = p.rotation * local[i].rotation;
                w.scale = pd::scale(p.scale, local[i].scale);
                sum += w.position + w.rotation * pd::Vec3::forward() + w.scale;
            }
        });
        ++frames;
    }
    benchmark::DoNotOptimize(sum);
    timer.report(state, "world poses, 2008 objects four deep with a tenth moving, vs a plain loop over the movers", 1.5,
                 static_cast<double>(frames) * kMoving);
}
BENCHMARK(BM_WorldPosesVersusPlainLoop)->MinTime(0.5);

}  // namespace

BENCHMARK_MAIN();
