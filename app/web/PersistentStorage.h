#pragma once
// The player's data folder in a browser: a folder of the in-memory file
// system backed by the page's IndexedDB (emscripten's IDBFS). load() fills
// it from the database once, before the game starts; flush() writes back
// what changed. Flushes never overlap: one asked for while another runs
// starts when it ends.

#include <functional>
#include <string>

namespace pd {

class PersistentStorage {
public:
    explicit PersistentStorage(std::string folder);

    const std::string& folder() const { return folder_; }
    // Mounts the folder and reads it back; `ready` runs when it is filled
    // (or, when the browser keeps no storage, empty, with a logged warning).
    void load(std::function<void()> ready);
    void flush();
    // Flushes finished, for the page's tests.
    static int flushesDone();

private:
    std::string folder_;
};

}  // namespace pd
