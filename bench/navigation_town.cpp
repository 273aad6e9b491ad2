// Navigation in the real town of "GamePlayMain": one path query between
// open points at mission distances (goal <= 50 us, and no heap allocation in
// the steady state; across the whole town for scale), and building the town's navigation layers again after the
// scene reloads, against building them the first time (goal < 0.05).

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <random>
#include <string>
#include <vector>

#include "app/common/GameSession.h"
#include "bench/BenchSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavigationGrid.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"

namespace {
std::atomic<long> gAllocations{0};
}  // namespace

// Every heap allocation of the process is counted. GCC cannot see that the
// replaced new and delete belong together.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

// The radii the game asks for: a walker, a navigation agent, a car.
constexpr float kRadii[] = {0.4f, 0.5f, 1.3f};

pd::SessionOptions benchOptions(const char* name) {
    pd::SessionOptions options;
    options.dataFolder = "/tmp/policeday-bench-" + std::string(name) + "-" + std::to_string(getpid());
    std::filesystem::remove_all(options.dataFolder);
    options.dataRoot = POLICEDAY_SOURCE_DIR "/data";
    options.freshData = true;
    return options;
}

void openMission(pd::GameSession& session, int level) {
    session.engine().store().setString("Mode", "Winter");
    session.engine().store().setInt("CurentLevel", level);
    session.engine().scenes().loadScene("GamePlayMain");
    session.runFrames(2);
}

double secondsOf(auto&& work) {
    const auto t0 = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

// Layers for every radius the game uses, as the first queries after a load make them.
void buildLayers(pd::NavigationGrid& grid) {
    for (float radius : kRadii) grid.isWalkable({0, 0, 0}, radius);
}

// Pairs of open points `near` to `far` metres apart, chosen before timing.
std::vector<std::pair<pd::Vec3, pd::Vec3>> openPairs(pd::NavigationGrid& grid, float near, float far) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-150.0f, 150.0f), angle(0.0f, 6.2831853f), reach(near, far);
    std::vector<std::pair<pd::Vec3, pd::Vec3>> pairs;
    while (pairs.size() < 64) {
        const pd::Vec3 a{across(random), 0, across(random)};
        const float turn = angle(random), length = reach(random);
        const pd::Vec3 b = a + pd::Vec3{std::cos(turn) * length, 0, std::sin(turn) * length};
        if (grid.isWalkable(a, 0.4f) && grid.isWalkable(b, 0.4f)) pairs.emplace_back(a, b);
    }
    return pairs;
}

// A walker's query between two open points: at mission distances (5 to 50
// m, where the autopilot's walks lie), the goal; across the whole town (80
// to 200 m), for scale.
void pathQueries(benchmark::State& state, float near, float far, const char* what, bool withGoal) {
    pd::Log::setEcho(false);
    pd::GameSession session(benchOptions("navigation-path"));
    session.launch();
    openMission(session, 2);
    pd::NavigationGrid& grid = session.engine().physics().navigation();
    buildLayers(grid);
    const auto pairs = openPairs(grid, near, far);
    std::vector<pd::Vec3> corners;
    corners.reserve(256);
    for (const auto& [a, b] : pairs) grid.findPath(a, b, 0.4f, corners);  // the steady state: scratch sized
    long queries = 0, found = 0;
    const long allocationsBefore = gAllocations.load();
    double seconds = 0;
    for (auto _ : state) {
        seconds += secondsOf([&] {
            for (const auto& [a, b] : pairs) found += grid.findPath(a, b, 0.4f, corners) ? 1 : 0;
        });
        queries += static_cast<long>(pairs.size());
    }
    const double allocations = static_cast<double>(gAllocations.load() - allocationsBefore) / static_cast<double>(queries);
    const double microseconds = seconds * 1e6 / static_cast<double>(queries);
    state.counters["query_us"] = microseconds;
    state.counters["allocations_per_query"] = allocations;
    state.counters["found_share"] = static_cast<double>(found) / static_cast<double>(queries);
    std::printf("path query %s: %.1f us%s, %.3f allocations per query (goal 0), %.0f%% found\n", what, microseconds,
                withGoal ? " (goal <= 50)" : "", allocations, 100.0 * static_cast<double>(found) / static_cast<double>(queries));
    session.shutdown();
}

void BM_PathQueryInTown(benchmark::State& state) { pathQueries(state, 5.0f, 50.0f, "at mission distances", true); }
BENCHMARK(BM_PathQueryInTown)->MinTime(1.0)->Unit(benchmark::kMillisecond);

void BM_PathQueryAcrossTown(benchmark::State& state) { pathQueries(state, 80.0f, 200.0f, "across the town", false); }
BENCHMARK(BM_PathQueryAcrossTown)->MinTime(1.0)->Unit(benchmark::kMillisecond);

void BM_TownLayersSecondBuild(benchmark::State& state) {
    pd::Log::setEcho(false);
    double first = 0, second = 0;
    for (auto _ : state) {
        // A new game each round: its first build is a real one.
        pd::GameSession session(benchOptions("navigation-layers"));
        session.launch();
        openMission(session, 0);
        pd::NavigationGrid& grid = session.engine().physics().navigation();
        const std::size_t before = grid.rasterizations();
        first += secondsOf([&] { buildLayers(grid); });
        const std::size_t built = grid.rasterizations() - before;
        openMission(session, 0);
        second += secondsOf([&] { buildLayers(grid); });
        const std::size_t rebuilt = grid.rasterizations() - before - built;
        state.counters["layers_built_first"] = static_cast<double>(built);
        state.counters["layers_built_again"] = static_cast<double>(rebuilt);
        session.shutdown();
    }
    const double ratio = first > 0 ? second / first : 0;
    state.counters["ratio"] = ratio;
    std::printf("GamePlayMain navigation layers, second build vs first: ratio %.4f (goal < 0.05), first %.2f ms, second %.3f ms\n",
                ratio, first * 1e3 / static_cast<double>(state.iterations()), second * 1e3 / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_TownLayersSecondBuild)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
