#pragma once
// One game per data folder: two copies writing the same progress would
// overwrite each other's cash. The session takes the lock before it touches
// the folder and holds it for the life of the process. The desktop uses a
// lock file (FileDataFolderLock); a browser build can hold the same promise
// through the browser's own locks by implementing this.

#include <string>

namespace pd {

class DataFolderLock {
public:
    enum class Result {
        Acquired,  // this process now owns the folder
        HeldElsewhere,  // another copy of the game is running on it
        Unavailable,  // no lock can be taken here (read-only folder): nothing will be written either
    };

    virtual ~DataFolderLock() = default;
    // `reason` says what happened in words a player can act on when the
    // result is not Acquired.
    virtual Result acquire(const std::string& folder, std::string& reason) = 0;
    // The file (or name) the lock lives in, kept when the folder is cleared.
    virtual std::string lockName() const = 0;
};

}  // namespace pd
