// A sphere overlap and a ray among 4,000 colliders against the same among
// 250, both towns at the same density (about one collider per 9 square
// metres), so the only difference is how many colliders the world holds.
// Goal: the large town costs at most 3x the small one (ratio <= 3). A path
// across a 100 x 100 m town of 300 blocks is timed alongside, for scale.

#include <cmath>
#include <cstdio>
#include <memory>
#include <random>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavigationGrid.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SphereCollider.h"

namespace {

struct Town {
    std::unique_ptr<pd::Engine> engine = std::make_unique<pd::Engine>();
    float side;

    explicit Town(int count) : side(std::sqrt(static_cast<float>(count)) * 3.0f) {
        std::mt19937 random(11);
        auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
        for (int i = 0; i < count; ++i) {
            pd::GameObject& o = engine->createObject("c");
            o.transform().setPosition({uniform(0, side), 0, uniform(0, side)});
            o.transform().setEulerAngles({0, uniform(0, 360), 0});
            o.setLayer(i % 4);
            if (i % 3 == 0) {
                o.addComponent<pd::SphereCollider>().radius = uniform(0.3f, 1.2f);
            } else {
                auto& b = o.addComponent<pd::BoxCollider>();
                b.size = {uniform(0.5f, 3), 2, uniform(0.5f, 3)};
                b.isTrigger = i % 5 == 0;
            }
        }
        engine->physics().step(0.02f);
    }
};

// The same random queries, placed relative to each town's size so that
// both ask about the middle of a built-up area.
struct Queries {
    std::vector<pd::Vec3> points, directions;
    explicit Queries(int count) {
        std::mt19937 random(5);
        auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
        for (int i = 0; i < count; ++i) {
            points.push_back({uniform(0.2f, 0.8f), 0.5f, uniform(0.2f, 0.8f)});
            const float angle = uniform(0, 6.2831853f);
            directions.push_back({std::sin(angle), 0, std::cos(angle)});
        }
    }
    pd::Vec3 at(std::size_t i, float side) const { return {points[i].x * side, points[i].y, points[i].z * side}; }
};

void BM_OverlapSphereLargeVersusSmallTown(benchmark::State& state) {
    Town small(250);
    Town large(4000);
    const Queries queries(256);
    const float radius = 5.0f;
    pd::bench::PairTimer timer;
    std::size_t found = 0;
    long rounds = 0;
    for (auto _ : state) {
        timer.target([&] {
            for (std::size_t i = 0; i < queries.points.size(); ++i)
                found += large.engine->physics().overlapSphere(queries.at(i, large.side), radius, 0b0111u).size();
        });
        timer.baseline([&] {
            for (std::size_t i = 0; i < queries.points.size(); ++i)
                found += small.engine->physics().overlapSphere(queries.at(i, small.side), radius, 0b0111u).size();
        });
        ++rounds;
    }
    benchmark::DoNotOptimize(found);
    timer.report(state, "overlap sphere, 4000 vs 250 colliders", 3.0,
                 static_cast<double>(rounds) * static_cast<double>(queries.points.size()));
}
BENCHMARK(BM_OverlapSphereLargeVersusSmallTown)->MinTime(0.5)->Unit(benchmark::kMicrosecond);

void BM_RaycastLargeVersusSmallTown(benchmark::State& state) {
    Town small(250);
    Town large(4000);
    const Queries queries(256);
    const float reach = 30.0f;
    pd::bench::PairTimer timer;
    int hits = 0;
    long rounds = 0;
    for (auto _ : state) {
        pd::RaycastHit hit;
        timer.target([&] {
            for (std::size_t i = 0; i < queries.points.size(); ++i)
                hits += large.engine->physics().raycast(queries.at(i, large.side), queries.directions[i], reach,
                                                        0b0011u, &hit)
                            ? 1
                            : 0;
        });
        timer.baseline([&] {
            for (std::size_t i = 0; i < queries.points.size(); ++i)
                hits += small.engine->physics().raycast(queries.at(i, small.side), queries.directions[i], reach,
                                                        0b0011u, &hit)
                            ? 1
                            : 0;
        });
        ++rounds;
    }
    benchmark::DoNotOptimize(hits);
    timer.report(state, "raycast, 4000 vs 250 colliders", 3.0,
                 static_cast<double>(rounds) * static_cast<double>(queries.points.size()));
}
BENCHMARK(BM_RaycastLargeVersusSmallTown)->MinTime(0.5)->Unit(benchmark::kMicrosecond);

// For scale, not against a baseline: one path across a 100 x 100 m town of
// 256 blocks on a street grid (turned a little, of uneven size) and 60 small
// obstacles in the streets, and the grid build that the first path after a
// change pays.
void BM_PathAcrossTown(benchmark::State& state) {
    pd::Engine engine;
    std::mt19937 random(3);
    auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
    auto place = [&](pd::Vec3 at, float yaw, pd::Vec3 size) {
        pd::GameObject& block = engine.createObject("block");
        block.transform().setPosition(at);
        block.transform().setEulerAngles({0, yaw, 0});
        block.addComponent<pd::BoxCollider>().size = size;
    };
    const float pitch = 100.0f / 16.0f;
    for (int x = 0; x < 16; ++x)
        for (int z = 0; z < 16; ++z)
            place({-50 + (x + 0.5f) * pitch, 1, -50 + (z + 0.5f) * pitch}, uniform(-10, 10),
                  {uniform(2.5f, 3.5f), 2, uniform(2.5f, 3.5f)});
    for (int i = 0; i < 60; ++i) place({uniform(-50, 50), 0.5f, uniform(-50, 50)}, uniform(0, 90), {0.4f, 1, 0.4f});
    engine.physics().step(0.02f);
    pd::NavigationGrid& grid = engine.physics().navigation();
    std::vector<pd::Vec3> corners;
    int found = 0, paths = 0;
    const auto buildStart = std::chrono::steady_clock::now();
    grid.findPath({-55, 0, -55}, {55, 0, 55}, 0.5f, corners);
    const double buildSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - buildStart).count();
    for (auto _ : state) {
        const pd::Vec3 from{uniform(-55, 55), 0, -55}, to{uniform(-55, 55), 0, 55};
        found += grid.findPath(from, to, 0.5f, corners) ? 1 : 0;
        ++paths;
    }
    state.counters["first_path_with_build_ms"] = buildSeconds * 1e3;
    state.counters["found_share"] = static_cast<double>(found) / static_cast<double>(paths);
}
BENCHMARK(BM_PathAcrossTown)->MinTime(0.5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
