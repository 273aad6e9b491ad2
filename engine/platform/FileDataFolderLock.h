#pragma once
// The data folder's lock on a desktop: an exclusive flock() on a file in the
// folder, which the system drops by itself when the process ends however it
// ends (even kill -9), so a crashed game never leaves the folder locked.

#include "engine/platform/DataFolderLock.h"

namespace pd {

class FileDataFolderLock : public DataFolderLock {
public:
    static constexpr const char* kFileName = "policeday.lock";

    FileDataFolderLock() = default;
    ~FileDataFolderLock() override;
    FileDataFolderLock(const FileDataFolderLock&) = delete;
    FileDataFolderLock& operator=(const FileDataFolderLock&) = delete;

    Result acquire(const std::string& folder, std::string& reason) override;
    std::string lockName() const override { return kFileName; }

private:
    int fd_ = -1;
};

}  // namespace pd
