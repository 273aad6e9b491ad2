#pragma once
// Runs the headless game as a player's shell would and keeps what it said
// on stderr, for tests of the command line and of two copies at once.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace pd {

struct HeadlessResult {
    int status = -1;  // the exit status, or -1 when it did not exit normally
    std::string errors;
};

inline HeadlessResult runHeadless(const std::vector<std::string>& arguments, const std::string& errorFile) {
    std::vector<std::string> all = {POLICEDAY_HEADLESS_BIN};
    all.insert(all.end(), arguments.begin(), arguments.end());
    pid_t child = ::fork();
    if (child == 0) {
        int err = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int null = ::open("/dev/null", O_WRONLY);
        if (err < 0 || null < 0) ::_exit(126);
        ::dup2(err, 2);
        ::dup2(null, 1);
        std::vector<char*> argv;
        for (std::string& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    HeadlessResult result;
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    std::ifstream in(errorFile, std::ios::binary);
    result.errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return result;
}

}  // namespace pd
