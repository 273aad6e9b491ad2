/*
 * Starts the game's window program as a child process, collects its exit status and printed
 * output, and decodes the screenshots it leaves behind. runWindow sends both output streams of the
 * child to a temporary log, polls until it exits or the time limit passes, then reads the log back
 * through readFile and deletes it. readScreenshot uses the same readFile, then unpacks the PNG by
 * hand, which works only for uncompressed deflate blocks.
 */
#include "tests/app/game/WindowRun.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace pd::testing {

WindowRunResult runWindow(const std::vector<std::string>& arguments, int timeLimitSeconds) {
    WindowRunResult result;
    // Process id plus clock ticks keep the logs of parallel test programs and successive runs
    // apart.
    std::string logPath = std::filesystem::temp_directory_path() /
                          ("policeday-window-" + std::to_string(getpid()) + "-" +
                           std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()) + ".log");
    std::vector<std::string> args = {POLICEDAY_WINDOW_BIN, "--virtual-display", "--no-sound", "--data-root",
                                     std::string(POLICEDAY_SOURCE_DIR) + "/data"};
    args.insert(args.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv holds pointers into the strings of args, so args must not grow or change from here
    // until the spawn.
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    // The child reaches no real display, even when the test runs on a desktop.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DISPLAY=", 0) != 0 && std::string(*e).rfind("WAYLAND_DISPLAY=", 0) != 0) env.push_back(*e);
    env.push_back("SDL_AUDIODRIVER=dummy");
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Must follow the open above: stderr becomes a copy of descriptor 1, which by then is the log,
    // so both streams land there in order.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // The status keeps its initial -1 here, so a failed start does not count as skipped.
    if (spawned != 0) {
        result.output = "could not start " + args[0];
        return result;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeLimitSeconds);
    int status = 0;
    while (true) {
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid) {
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGTERM);
            // Blocks until the child has ended, so it is reaped and has stopped writing before the
            // log is read.
            waitpid(pid, &status, 0);
            result.status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    result.output = readFile(logPath);
    std::filesystem::remove(logPath);
    return result;
}

std::string freshOutputFolder(const std::string& name) {
    std::filesystem::path folder = std::filesystem::path(POLICEDAY_TEST_OUTPUT) / name;
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    return folder.string();
}

void writeFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

Picture readScreenshot(const std::string& path) {
    Picture picture;
    std::string file = readFile(path);
    auto be32 = [&](std::size_t at) {
        return std::uint32_t(std::uint8_t(file[at])) << 24 | std::uint32_t(std::uint8_t(file[at + 1])) << 16 |
               std::uint32_t(std::uint8_t(file[at + 2])) << 8 | std::uint32_t(std::uint8_t(file[at + 3]));
    };
    // 33 bytes are the 8-byte signature plus a whole IHDR chunk: 4 length, 4 type, 13 data, 4
    // checksum.
    if (file.size() < 33 || file.compare(1, 3, "PNG") != 0) return picture;
    std::string zlib;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        std::uint32_t length = be32(at);
        std::string type = file.substr(at + 4, 4);
        if (type == "IHDR") {
            picture.width = int(be32(at + 8));
            picture.height = int(be32(at + 12));
        } else if (type == "IDAT") {
            zlib += file.substr(at + 8, length);
        }
        // The 12 are length, type and checksum: IHDR with 13 data bytes at 8 puts the next chunk
        // at 33.
        at += 12 + length;
    }
    std::string raw;
    // Starts past the two-byte zlib header. Each stored block has 5 bytes before its data: a flag
    // byte, the length (low byte first) and its complement.
    for (std::size_t at = 2; at + 5 <= zlib.size();) {
        bool last = zlib[at] & 1;
        std::size_t n = std::uint8_t(zlib[at + 1]) | std::size_t(std::uint8_t(zlib[at + 2])) << 8;
        raw += zlib.substr(at + 5, n);
        at += 5 + n;
        if (last) break;
    }
    std::size_t row = std::size_t(picture.width) * 3;
    // Each row carries a leading filter byte, dropped below: a 4x2 picture needs 2 * 13 = 26
    // bytes, and row 1 copies bytes 14 to 25.
    if (raw.size() != std::size_t(picture.height) * (row + 1)) return Picture{};
    for (int y = 0; y < picture.height; ++y)
        picture.rgb.insert(picture.rgb.end(), raw.begin() + long(std::size_t(y) * (row + 1) + 1),
                           raw.begin() + long(std::size_t(y + 1) * (row + 1)));
    return picture;
}

}  // namespace pd::testing
