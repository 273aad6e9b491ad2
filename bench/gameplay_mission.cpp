// "GamePlayMain" in play: simulation speed of a mission frame (game time
// over wall time, goal >= 500 on one core), the cost of one engine frame of
// level 0 with the player walking (goal <= 3 us), building the scene against the
// same number of bare objects (goal < 3x), memory growth over 200 reloads
// (goal < 1 MiB between the 10th and the 200th) and the peak memory of the
// whole headless autopilot, run as a child process (goal < 64 MiB).

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/common/GameSession.h"
#include "bench/BenchSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"

namespace {

// The folder name carries the benchmark's name and the process id, so the benchmarks here and
// parallel runs do not share saved progress. Anything left under the same name is deleted first.
pd::SessionOptions benchOptions(const char* name) {
    pd::SessionOptions options;
    options.dataFolder = "/tmp/policeday-bench-" + std::string(name) + "-" + std::to_string(getpid());
    std::filesystem::remove_all(options.dataFolder);
    options.dataRoot = POLICEDAY_SOURCE_DIR "/data";
    options.freshData = true;
    return options;
}

// Level is counted from zero: 6 opens mission 7. Mode and level go into the store before the scene
// is loaded, so that they are in place when it is built, and two frames then run to get the
// mission going.
void openMission(pd::GameSession& session, int level) {
    pd::ProgressStore& store = session.engine().store();
    store.setString("Mode", "Winter");
    store.setInt("CurentLevel", level);
    session.engine().scenes().loadScene("GamePlayMain");
    session.runFrames(2);
}

// Counts the object itself and everything below it: a root with two childless children gives 3.
std::size_t countObjects(const pd::GameObject& object) {
    std::size_t n = 1;
    for (const auto& child : object.children()) n += countObjects(*child);
    return n;
}

long residentKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    // rfind with position 0 can match only at the start of the line. The number follows the six
    // characters of "VmRSS:"; atol skips the blanks before it and stops at the unit. Without such
    // a line the result is -1.
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
    return -1;
}

// Mission 7 by car: the car rolls down the main road with the throttle held,
// the cheapest honest stand-in for a frame of play (physics, car, markers,
// countdown, every component of the level).
void BM_MissionFrameSimulationSpeed(benchmark::State& state) {
    pd::Log::setEcho(false);
    pd::GameSession session(benchOptions("speed"));
    session.launch();
    double game = 0, wall = 0;
    for (auto _ : state) {
        // Loading the mission and the 3.2 seconds before the throttle stay out of both the
        // benchmark's clock and the wall time summed below.
        state.PauseTiming();
        openMission(session, 6);
        session.runSeconds(3.2);
        session.engine().input().setKey("w", true);
        state.ResumeTiming();
        auto t0 = std::chrono::steady_clock::now();
        session.runFrames(600);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // 600 frames are 10 seconds of game time, so spending 0.02 seconds of wall time on them
        // gives a speed of 500, exactly the goal.
        game += 600 * pd::GameSession::kFrameTime;
        // The session is reused, so the key is released here; otherwise the next round would begin
        // with the throttle already held.
        session.engine().input().setKey("w", false);
    }
    const double speed = wall > 0 ? game / wall : 0;
    state.counters["simulation_speed"] = speed;
    // The inverse of the speed: at 500 times real time a frame takes 0.2% of its 60 Hz slot.
    state.counters["frame_budget_percent"] = speed > 0 ? 100.0 / speed : 0;
    std::printf("mission frame: simulation speed %.0f (goal >= 500), %.3f%% of a 60 Hz frame\n", speed,
                speed > 0 ? 100.0 / speed : 0.0);
    session.shutdown();
}
BENCHMARK(BM_MissionFrameSimulationSpeed)->Iterations(5)->Unit(benchmark::kMillisecond);

// Level 0 with the player walking about the house: the engine's own frame,
// no pilot and no renderer.
void BM_MissionFrameWalking(benchmark::State& state) {
    pd::Log::setEcho(false);
    pd::GameSession session(benchOptions("walking"));
    session.launch();
    double wall = 0;
    long frames = 0;
    pd::Input& input = session.engine().input();
    for (auto _ : state) {
        state.PauseTiming();
        openMission(session, 0);
        session.runSeconds(3.2);
        state.ResumeTiming();
        const auto t0 = std::chrono::steady_clock::now();
        // Forward, then turning to each side, so the walk never rests against a wall for long.
        for (const char* key : {"w", "d", "w", "a"}) {
            input.setKey(key, true);
            session.runFrames(150);
            input.setKey(key, false);
        }
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frames += 600;
    }
    const double microseconds = frames > 0 ? wall * 1e6 / static_cast<double>(frames) : 0;
    state.counters["frame_us"] = microseconds;
    std::printf("mission frame, level 0 walking: %.2f us per engine frame (goal <= 3)\n", microseconds);
    session.shutdown();
}
BENCHMARK(BM_MissionFrameWalking)->Iterations(10)->Unit(benchmark::kMillisecond);

void BM_GamePlayMainBuildVersusBareObjects(benchmark::State& state) {
    pd::Log::setEcho(false);
    pd::GameSession session(benchOptions("build"));
    session.launch();
    openMission(session, 4);
    std::size_t count = 0;
    for (const auto& root : session.engine().scenes().activeScene()->roots()) count += countObjects(*root);
    pd::Engine& engine = session.engine();
    // The baseline scene creates as many objects as the mission held when counted, but all as
    // roots and with nothing added to them, so the ratio shows what hierarchy, components and
    // setup cost.
    engine.scenes().registerScene("BareObjects", 90, [count](pd::Scene& scene) {
        for (std::size_t i = 0; i < count; ++i) scene.createRoot("Object");
    });
    pd::bench::PairTimer timer;
    long builds = 0;
    for (auto _ : state) {
        timer.target([&] {
            engine.scenes().loadScene("GamePlayMain");
            // Called directly so that the scene change requested by loadScene is carried out
            // inside the timed block, without simulating a frame.
            engine.scenes().endOfFrame();
        });
        timer.baseline([&] {
            engine.scenes().loadScene("BareObjects");
            engine.scenes().endOfFrame();
        });
        ++builds;
    }
    state.counters["objects"] = static_cast<double>(count);
    timer.report(state, "GamePlayMain build vs bare objects", 3.0, static_cast<double>(builds) * static_cast<double>(count));
    session.shutdown();
}
BENCHMARK(BM_GamePlayMainBuildVersusBareObjects)->MinTime(0.5);

void BM_GamePlayMainReloadGrowth(benchmark::State& state) {
    pd::Log::setEcho(false);
    pd::GameSession session(benchOptions("reload"));
    session.launch();
    long atTenth = 0, atLast = 0;
    for (auto _ : state) {
        for (int i = 1; i <= 200; ++i) {
            // Cycles through levels 0 to 9. Reloads 10 and 200 both open level 0, so the two
            // memory readings compare the same scene, and the first is taken after each level has
            // been loaded once.
            openMission(session, i % 10);
            if (i == 10) atTenth = residentKiB();
        }
        atLast = residentKiB();
    }
    state.counters["growth_KiB"] = static_cast<double>(atLast - atTenth);
    std::printf("200 reloads: resident %ld KiB at the 10th, %ld KiB at the 200th, growth %ld KiB (goal < 1024)\n",
                atTenth, atLast, atLast - atTenth);
    session.shutdown();
}
// One iteration already holds the 200 reloads; a second would overwrite both readings in a process
// that is already warm.
BENCHMARK(BM_GamePlayMainReloadGrowth)->Iterations(1)->Unit(benchmark::kMillisecond);

// The autopilot as the player's machine runs it, in its own process, so
// its peak is its own.
void BM_AutopilotPeakMemory(benchmark::State& state) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    // Expects the runner one directory above the one holding this benchmark: build/bench/x looks
    // for build/policeday-headless.
    const std::string runner = (self.parent_path().parent_path() / "policeday-headless").string();
    const std::string data = "/tmp/policeday-bench-autoplay-" + std::to_string(getpid());
    long peakKiB = 0;
    int status = -1;
    for (auto _ : state) {
        pid_t child = fork();
        if (child == 0) {
            // Silences the child so its lines do not mix with the benchmark's. The child leaves
            // through _exit, which skips the exit handlers and the buffered output copied from the
            // parent.
            if (!freopen("/dev/null", "w", stdout)) _exit(126);
            // execl returns only on failure, and then the child ends with status 127. The list
            // must end in a null of pointer type, hence the cast.
            execl(runner.c_str(), runner.c_str(), "--data", data.c_str(), "--fresh-data", "--data-root",
                  POLICEDAY_SOURCE_DIR "/data", "--autoplay", static_cast<char*>(nullptr));
            _exit(127);
        }
        rusage usage{};
        // Waits for this child and takes its own resource usage, so the benchmark's memory is not
        // mixed in. Linux gives ru_maxrss in KiB, hence the division by 1024 for MiB.
        wait4(child, &status, 0, &usage);
        peakKiB = usage.ru_maxrss;
    }
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
    // Prints -1 as the status when the child did not exit normally, for example when a signal
    // ended it.
    std::printf("autopilot: peak resident %.1f MiB (goal < 64), exit status %d\n", static_cast<double>(peakKiB) / 1024.0,
                WIFEXITED(status) ? WEXITSTATUS(status) : -1);
}
BENCHMARK(BM_AutopilotPeakMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
BENCHMARK_MAIN();
