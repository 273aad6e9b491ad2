#pragma once
// Helpers shared by the HTTP client tests: bounded waiting, and raw loopback
// sockets for peers that refuse or never answer.

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "engine/net/HttpClient.h"

namespace pd::test {

// Polls until `done` holds, at most `maxPolls` times and about ten seconds.
inline bool pollUntil(HttpClient& client, const std::function<bool()>& done, int maxPolls = 2000) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (int i = 0; i < maxPolls && std::chrono::steady_clock::now() < deadline; ++i) {
        client.poll();
        if (done()) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
}

// A loopback TCP socket on a free port. Bound but not listening, connecting to
// it is refused; listening but never accepting, it takes a request and never
// answers (the kernel completes the handshake from its backlog).
class LoopbackSocket {
public:
    enum class Mode { Refuse, Stall };

    explicit LoopbackSocket(Mode mode) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        if (mode == Mode::Stall) ::listen(fd_, 8);
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
    }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;
    ~LoopbackSocket() { ::close(fd_); }

    int port() const { return port_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    // True when some client has connected (for a listening socket).
    bool hadConnection() const {
        const int client = ::accept(fd_, nullptr, nullptr);
        if (client < 0) return false;
        ::close(client);
        return true;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A scratch folder for file:// tests, removed afterwards.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name)
        : path_(std::filesystem::temp_directory_path() /
                (name + "-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path_);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }

    std::string write(const std::string& fileName, const std::string& bytes) const {
        const auto file = path_ / fileName;
        std::ofstream(file, std::ios::binary) << bytes;
        return file.string();
    }
    std::string url(const std::string& fileName) const { return "file://" + (path_ / fileName).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace pd::test
