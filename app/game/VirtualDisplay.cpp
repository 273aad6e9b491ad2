/*
 * Runs Xvfb as a child process and learns its display number through a pipe. start() passes the
 * write end to the child, reads digits up to a newline and sets DISPLAY for the whole process, so
 * it must run before a window is opened.
 */
#include "app/game/VirtualDisplay.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

extern char** environ;

namespace pd {

VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    int status = 0;
    // Waiting reaps the child, which would otherwise stay behind as a zombie.
    waitpid(pid_, &status, 0);
}

bool VirtualDisplay::start(int width, int height, std::string& error) {
    int fds[2];
    if (pipe(fds) != 0) {
        error = "no pipe for Xvfb";
        return false;
    }
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // The child inherits the write end under the same descriptor number, so the number can go on
    // its command line.
    std::string fd = std::to_string(fds[1]);
    std::vector<std::string> args = {"Xvfb", "-displayfd", fd, "-screen", "0", screen, "-nolisten", "tcp", "-noreset"};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    // Xvfb's chatter about missing fonts and keymaps is no use to us, and it
    // must not hold our output open after we are gone.
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // Our copy of the write end must go, or the read below would never see the end of the pipe if
    // Xvfb exits early.
    close(fds[1]);
    if (spawned != 0) {
        close(fds[0]);
        error = "Xvfb is not installed";
        return false;
    }
    // Stored before the wait, so the destructor ends the server even when start() fails below.
    pid_ = pid;
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    // The 10 seconds apply to each byte. Reading "99" and a newline gives ":99".
    while (poll(&p, 1, 10000) > 0) {
        char c = 0;
        if (read(fds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(fds[0]);
    if (number.empty()) {
        error = "Xvfb did not start";
        return false;
    }
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
    return true;
}

}  // namespace pd
