// The whole headless autopilot (every mission in both seasons), run as its
// own process pinned to one core: its speed in game time over wall time as
// it reports it (goal >= 2000) and its peak resident memory (goal < 40 MiB).

#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/BenchSupport.h"

namespace {

void BM_AutopilotOnOneCore(benchmark::State& state) {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    const std::string runner = (self.parent_path().parent_path() / "policeday-headless").string();
    const std::string data = "/tmp/policeday-bench-autopilot-speed-" + std::to_string(getpid());
    // The core this benchmark itself was given (taskset), else the first.
    cpu_set_t mine;
    int core = 0;
    if (sched_getaffinity(0, sizeof mine, &mine) == 0)
        for (int c = 0; c < CPU_SETSIZE; ++c)
            if (CPU_ISSET(c, &mine)) {
                core = c;
                break;
            }
    double speed = 0;
    long peakKiB = 0;
    int status = -1;
    for (auto _ : state) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            state.SkipWithError("no pipe");
            return;
        }
        pid_t child = fork();
        if (child == 0) {
            cpu_set_t one;
            CPU_ZERO(&one);
            CPU_SET(core, &one);
            sched_setaffinity(0, sizeof one, &one);
            dup2(pipeEnds[1], STDOUT_FILENO);
            close(pipeEnds[0]);
            close(pipeEnds[1]);
            execl(runner.c_str(), runner.c_str(), "--data", data.c_str(), "--fresh-data", "--data-root",
                  POLICEDAY_SOURCE_DIR "/data", "--autoplay", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeEnds[1]);
        // The runner's last line: "autoplay: G s of game time in W s (Nx)".
        FILE* out = fdopen(pipeEnds[0], "r");
        char line[512];
        double game = 0, wall = 0;
        while (out && std::fgets(line, sizeof line, out))
            if (std::strncmp(line, "autoplay: ", 10) == 0) std::sscanf(line, "autoplay: %lf s of game time in %lf s", &game, &wall);
        if (out) std::fclose(out);
        rusage usage{};
        wait4(child, &status, 0, &usage);
        peakKiB = usage.ru_maxrss;
        speed = wall > 0 ? game / wall : 0;
    }
    state.counters["times_real_time"] = speed;
    state.counters["peak_MiB"] = static_cast<double>(peakKiB) / 1024.0;
    std::printf("autopilot on core %d: %.0f times real time (goal >= 2000), peak resident %.1f MiB (goal < 40), exit status %d\n",
                core, speed, static_cast<double>(peakKiB) / 1024.0, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    std::filesystem::remove_all(data);
}
BENCHMARK(BM_AutopilotOnOneCore)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
