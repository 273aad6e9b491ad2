// The window's frame time in "GamePlayMain" at 1280 x 720 under Mesa's
// software renderer (llvmpipe) on 2 cores, beside a clear-and-swap baseline
// measured in the same run: the baseline is what the display path alone
// costs, so the difference is what drawing the game adds.
// Goal: the median game frame below 16.6 ms, the 95th percentile below 25 ms.
// The same frames drawn without the interface and the HUD ("interface off")
// give the interface's share. A second case sets a view across the whole
// town beside a street view, both with the sun's shadows: goal, the town's
// median frame at most 1.5 times the street's.
//
// The windowed game does the measuring itself (its "baseline" and "render
// on" script commands write one line per frame); this benchmark starts it on
// a private X server pinned to two CPUs and reports the medians. Without
// Xvfb or GL it is skipped with the reason.
//
// Run: build/release/bench/bench_render_frame

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sched.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr double kGoalMs = 16.6;
constexpr int kRasterThreads = 2;  // llvmpipe's own default on two cores, stated so runs agree

std::filesystem::path windowBinary() {
    std::error_code ec;
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return self.parent_path().parent_path() / "app" / "game" / "policeday";
}

// Keeps this process and everything it starts on its first two CPUs.
void pinToTwoCores() {
    cpu_set_t current;
    CPU_ZERO(&current);
    if (sched_getaffinity(0, sizeof current, &current) != 0) return;
    cpu_set_t two;
    CPU_ZERO(&two);
    int taken = 0;
    for (int cpu = 0; cpu < CPU_SETSIZE && taken < 2; ++cpu)
        if (CPU_ISSET(cpu, &current)) {
            CPU_SET(cpu, &two);
            ++taken;
        }
    sched_setaffinity(0, sizeof two, &two);
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<std::size_t>(p * double(v.size())))];
}

struct Run {
    int status = -1;
    std::string output;
    std::vector<double> baseline, frame, render;
    std::vector<double> bare, bareRender;  // the same frames without the interface and the HUD
};

// Level 0 in winter (fog on), past its opening cutscene, the player
// walking: the frame a player sees most.
const char* kWalking = "key down w\nrun 1s\n";
// The player on the street by the police station, seen by the game's own
// camera; and from high over the town's south-west corner (the town spans
// x -150..150, z -130..262) across all of it.
const char* kStreetView = "move GameManager.Player to /Levels/Level2/CarStop\nrun 10f\n";
const char* kTownView = "look /Env -160 45 -150 at 0 0 60\nrun 5f\n";

Run runGame(const std::filesystem::path& folder, int frames, const std::string& view) {
    Run run;
    std::string script = "launch\nstore clear\nstore set Mode \"Winter\"\nstore set CurentLevel 0\n"
                         "load \"GamePlayMain\"\nrun 9s\nclick /Canvas/MainObjectivePanel/OkButton\n" +
                         view + "baseline " + std::to_string(frames) + "f\nrender on\n";
    // With and without the interface in turns of a few frames, so a busy
    // machine's slow spells fall on both alike.
    constexpr int kTurn = 10;
    for (int done = 0; done < frames; done += kTurn)
        script += "interface on\nrun " + std::to_string(kTurn) + "f\ninterface off\nrun " + std::to_string(kTurn) + "f\n";
    script += "interface on\nrender off\n";
    std::ofstream(folder / "bench.scn") << script;
    std::vector<std::string> args = {windowBinary().string(), "--virtual-display", "--no-sound", "--quiet",
                                     "--size", "1280x720", "--data", (folder / "data").string(), "--fresh-data",
                                     "--data-root", std::string(POLICEDAY_SOURCE_DIR) + "/data",
                                     "--frame-times", (folder / "frames.txt").string(),
                                     "--script", (folder / "bench.scn").string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> env = {"LIBGL_ALWAYS_SOFTWARE=1", "GALLIUM_DRIVER=llvmpipe",
                                    "LP_NUM_THREADS=" + std::to_string(kRasterThreads), "SDL_AUDIODRIVER=dummy"};
    for (char** e = environ; *e; ++e) {
        std::string s = *e;
        if (s.rfind("DISPLAY=", 0) != 0 && s.rfind("WAYLAND_DISPLAY=", 0) != 0) env.push_back(s);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string log = (folder / "output.txt").string();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
        posix_spawn_file_actions_destroy(&actions);
        run.output = "cannot start " + args[0];
        return run;
    }
    posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    waitpid(pid, &status, 0);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::stringstream out;
    out << std::ifstream(log).rdbuf();
    run.output = out.str();
    std::ifstream times(folder / "frames.txt");
    for (std::string line; std::getline(times, line);) {
        std::istringstream words(line);
        std::string kind, flags;
        double total = 0, engine = 0, render = 0;
        words >> kind >> total;
        if (kind == "baseline") run.baseline.push_back(total);
        bool bare = kind == "bare";
        if ((kind == "frame" || bare) && (words >> engine >> render >> flags) && flags == "-") {
            (bare ? run.bare : run.frame).push_back(total);
            (bare ? run.bareRender : run.render).push_back(render);
        }
    }
    return run;
}

void GamePlayMainFrame(benchmark::State& state) {
    pinToTwoCores();
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("policeday-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Run run;
    for (auto _ : state) {
        run = runGame(folder, static_cast<int>(state.range(0)), kWalking);
        state.SetIterationTime(median(run.frame) / 1000.0);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    if (run.status == 77) {
        state.SkipWithError(("skipped: no display or OpenGL 3.3 here: " + run.output).c_str());
        return;
    }
    if (run.status != 0 || run.frame.empty() || run.baseline.empty()) {
        state.SkipWithError(("the game did not run: " + run.output).c_str());
        return;
    }
    double frameMedian = median(run.frame), baselineMedian = median(run.baseline);
    state.counters["median_ms"] = frameMedian;
    state.counters["p95_ms"] = percentile(run.frame, 0.95);
    state.counters["render_median_ms"] = median(run.render);
    state.counters["bare_median_ms"] = median(run.bare);
    state.counters["bare_p95_ms"] = percentile(run.bare, 0.95);
    // What the interface and the HUD add to the drawing of a frame.
    double interfaceMs = median(run.render) - median(run.bareRender);
    state.counters["interface_ms"] = interfaceMs;
    state.counters["baseline_median_ms"] = baselineMedian;
    state.counters["frame_to_baseline"] = baselineMedian > 0 ? frameMedian / baselineMedian : 0;
    state.counters["raster_threads"] = kRasterThreads;
    state.counters["frames"] = static_cast<double>(run.frame.size());
    state.counters["goal_met"] = frameMedian < kGoalMs ? 1 : 0;
    std::printf("GamePlayMain 1280x720, llvmpipe (%d raster threads), 2 cores: median frame %.2f ms (goal < %.1f ms), "
                "p95 %.2f ms; without the interface %.2f ms, p95 %.2f ms; the interface's drawing %.2f ms; "
                "clear-and-swap baseline %.2f ms, %.1f times the baseline\n",
                kRasterThreads, frameMedian, kGoalMs, state.counters["p95_ms"].value, median(run.bare),
                percentile(run.bare, 0.95), interfaceMs, baselineMedian, state.counters["frame_to_baseline"].value);
}

void TownAcrossFrame(benchmark::State& state) {
    pinToTwoCores();
    std::filesystem::path folder = std::filesystem::temp_directory_path() / ("policeday-bench-town-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    Run street, town;
    for (auto _ : state) {
        street = runGame(folder, static_cast<int>(state.range(0)), kStreetView);
        town = runGame(folder, static_cast<int>(state.range(0)), kTownView);
        state.SetIterationTime(median(town.frame) / 1000.0);
    }
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    for (const Run* run : {&street, &town}) {
        if (run->status == 77) {
            state.SkipWithError(("skipped: no display or OpenGL 3.3 here: " + run->output).c_str());
            return;
        }
        if (run->status != 0 || run->frame.empty()) {
            state.SkipWithError(("the game did not run: " + run->output).c_str());
            return;
        }
    }
    double streetMedian = median(street.frame), townMedian = median(town.frame);
    double ratio = streetMedian > 0 ? townMedian / streetMedian : 0;
    state.counters["street_median_ms"] = streetMedian;
    state.counters["town_median_ms"] = townMedian;
    state.counters["town_p95_ms"] = percentile(town.frame, 0.95);
    state.counters["town_to_street"] = ratio;
    state.counters["goal_met"] = ratio <= 1.5 ? 1 : 0;
    std::printf("GamePlayMain 1280x720, llvmpipe, 2 cores: across the whole town %.2f ms (p95 %.2f), down a street "
                "%.2f ms: %.2f times (goal <= 1.5)\n",
                townMedian, percentile(town.frame, 0.95), streetMedian, ratio);
}

}  // namespace

// 600 frames: the 95th percentile then rests on 30 of them, steady from run to run.
BENCHMARK(GamePlayMainFrame)->Arg(600)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(TownAcrossFrame)->Arg(300)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
