#include "engine/platform/Platform.h"

#include <spawn.h>
#include <sys/wait.h>

#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/Log.h"

extern char** environ;

namespace pd {

void Platform::openURL(const std::string& url) {
    openedURLs_.push_back(url);
    Log::info("Open URL: " + url);
    if (urlHandler_) urlHandler_(url);
}

void Platform::loadDeviceIdentifier() {
    if (persistentDataPath.empty()) {
        deviceIdentifier = "headless-device";
        return;
    }
    const std::string path = persistentDataPath + "/device-id";
    std::ifstream in(path);
    // Only the first 33 bytes matter (an id and its line end), whatever the file holds.
    std::string id(33, '\0');
    in.read(id.data(), static_cast<std::streamsize>(id.size()));
    id.resize(static_cast<std::size_t>(in.gcount()));
    if (!id.empty() && id.back() == '\n') id.pop_back();
    if (id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos) {
        deviceIdentifier = id;
        return;
    }
    std::random_device rd;
    std::mt19937_64 gen((static_cast<std::uint64_t>(rd()) << 32) ^ rd());
    std::ostringstream s;
    s << std::hex;
    for (int i = 0; i < 2; ++i) {
        std::uint64_t v = gen();
        for (int n = 0; n < 16; ++n) s << ((v >> (60 - 4 * n)) & 0xf);
    }
    deviceIdentifier = s.str();
    std::ofstream out(path, std::ios::trunc);
    if (!out || !(out << deviceIdentifier << '\n'))
        Log::warning("Could not keep the device identifier in " + path + "; it will change next launch.");
}

bool spawnDetached(const std::string& program, const std::vector<std::string>& arguments) {
#ifdef __EMSCRIPTEN__
    return false;  // a browser page starts no programs
#endif
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return false;
    // Reap without blocking the frame: a detached waiter would need a thread,
    // and a zombie until exit is harmless for a handful of opened links.
    int status = 0;
    waitpid(pid, &status, WNOHANG);
    return true;
}

}  // namespace pd
