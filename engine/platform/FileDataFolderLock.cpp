#include "engine/platform/FileDataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

namespace pd {

namespace {

// The holder writes its process id into the file so that the refusal can
// name it; a torn or empty file just leaves the number out.
std::string holderOf(int fd) {
    char buffer[32] = {};
    const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
    std::string text(buffer, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return {};
    return " (process " + text + ")";
}

}  // namespace

FileDataFolderLock::~FileDataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

DataFolderLock::Result FileDataFolderLock::acquire(const std::string& folder, std::string& reason) {
    const std::string path = folder + "/" + kFileName;
    // CLOEXEC: a browser started for a store link must not inherit the lock.
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM))
        fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) {
        reason = "the lock file " + path + " cannot be opened (" + std::strerror(errno) + ")";
        return Result::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        if (error == EWOULDBLOCK) {
            reason = "another copy of the game" + holderOf(fd) + " is already running on the data folder " + folder +
                     "; close it first, or give this one its own folder with --data";
            ::close(fd);
            return Result::HeldElsewhere;
        }
        reason = "the lock file " + path + " cannot be locked (" + std::strerror(error) + ")";
        ::close(fd);
        return Result::Unavailable;
    }
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    return Result::Acquired;
}

}  // namespace pd
