#include "app/web/PersistentStorage.h"

#include <emscripten.h>

#include <utility>

#include "engine/core/Log.h"

namespace {

std::function<void()> gReady;

}  // namespace

// clang-format off
EM_JS(void, pd_storage_mount, (const char* folder), {
    const path = UTF8ToString(folder);
    const state = globalThis.pdStorage = { path, flushing: false, again: false, flushes: 0, error: "" };
    try {
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        state.error = "cannot mount " + path + ": " + e;
        _pd_storage_loaded(0);
        return;
    }
    FS.syncfs(true, (error) => {
        if (error) state.error = "cannot read the saved game: " + error;
        _pd_storage_loaded(error ? 0 : 1);
    });
});

EM_JS(void, pd_storage_flush, (), {
    const state = globalThis.pdStorage;
    if (!state) return;
    if (state.flushing) { state.again = true; return; }
    state.flushing = true;
    const run = () => FS.syncfs(false, (error) => {
        if (error) console.error("policeday: could not save to the browser's storage: " + error);
        state.flushes++;
        if (state.again) { state.again = false; run(); return; }
        state.flushing = false;
    });
    run();
});

EM_JS(int, pd_storage_flushes, (), { return globalThis.pdStorage ? globalThis.pdStorage.flushes : 0; });

EM_JS(int, pd_storage_error, (char* target, int capacity), {
    const state = globalThis.pdStorage;
    return state && state.error ? stringToUTF8(state.error, target, capacity) : 0;
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void pd_storage_loaded(int ok) {
    if (!ok) {
        char reason[256] = {};
        pd_storage_error(reason, sizeof reason);
        pd::Log::warning(std::string("Browser storage unavailable (") + reason +
                         "); this game's progress lasts until the page closes");
    }
    if (auto ready = std::exchange(gReady, nullptr)) ready();
}

namespace pd {

PersistentStorage::PersistentStorage(std::string folder) : folder_(std::move(folder)) {}

void PersistentStorage::load(std::function<void()> ready) {
    gReady = std::move(ready);
    pd_storage_mount(folder_.c_str());
}

void PersistentStorage::flush() { pd_storage_flush(); }

int PersistentStorage::flushesDone() { return pd_storage_flushes(); }

}  // namespace pd
