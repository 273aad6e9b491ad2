/*
 * Carries the game's data folder from one page load to the next. load() stores the callback and
 * mounts the folder; once the database has been read, or has failed, JavaScript calls
 * pd_storage_loaded(), which logs a failure and starts the game either way. flush() raises the
 * generation, writes the localStorage mirror at once and then starts or queues the IndexedDB
 * write. The state sits in one page-wide JavaScript object and one global callback, so a page
 * serves one folder at a time, and load() must come before flush().
 */
#include "app/web/PersistentStorage.h"

#include <emscripten.h>

#include <utility>

#include "engine/core/Log.h"

namespace {

// Waits here between load() and pd_storage_loaded(); a second load() in between would replace it.
std::function<void()> gReady;

}  // namespace

// clang-format off
// (No destructuring here: this emscripten's JavaScript optimiser breaks it.)
// Two copies: IndexedDB (emscripten's IDBFS), written asynchronously, and a
// synchronous mirror in localStorage, written before the flush returns. A
// tab closed while the IndexedDB write is still under way keeps what the
// mirror holds; each copy records the flush generation it holds, and at
// load the newer one wins.
EM_JS(void, pd_storage_mount, (const char* folder), {
    const path = UTF8ToString(folder);
    const state = globalThis.pdStorage = { path, flushing: false, again: false, flushes: 0, generation: 0, error: "" };
    const generationFile = path + "/.generation";
    const mirrorKey = "policeday:" + path;
    const readGeneration = () => {
        try { return Number(FS.readFile(generationFile, { encoding: "utf8" })) || 0; } catch (e) { return 0; }
    };
    const restoreMirror = () => {
        let mirror = null;
        try { mirror = JSON.parse(localStorage.getItem(mirrorKey) || "null"); } catch (e) { mirror = null; }
        const stored = readGeneration();
        if (!mirror || !(mirror.generation > stored)) { state.generation = stored; return; }
        for (const file of Object.keys(mirror.files)) {
            // Restores only entries filed under this folder; other keys in the mirror are skipped.
            if (!file.startsWith(path + "/")) continue;
            const bytes = Uint8Array.from(atob(mirror.files[file]), (c) => c.charCodeAt(0));
            FS.mkdirTree(file.slice(0, file.lastIndexOf("/")));
            FS.writeFile(file, bytes);
        }
        FS.writeFile(generationFile, String(mirror.generation));
        state.generation = mirror.generation;
        console.log("policeday: the last save was restored from the page's quick copy");
    };
    try {
        // The mount point has to exist before IDBFS can be mounted on it.
        FS.mkdirTree(path);
        FS.mount(IDBFS, {}, path);
    } catch (e) {
        state.error = "cannot mount " + path + ": " + e;
        // Reports the failure at once, still inside load(), so the game starts without stored data
        // instead of waiting.
        _pd_storage_loaded(0);
        return;
    }
    FS.syncfs(true, (error) => {
        if (error) state.error = "cannot read the saved game: " + error;
        try { restoreMirror(); } catch (e) { console.warn("policeday: the quick copy is unreadable: " + e); }
        _pd_storage_loaded(error ? 0 : 1);
    });
});

EM_JS(void, pd_storage_flush, (), {
    const state = globalThis.pdStorage;
    if (!state) return;
    state.generation++;
    try {
        // Written into the folder itself so that the database receives the number together with
        // the files. If the page closes after the mirror took generation 8 but the database still
        // holds 7, the next load restores the mirror.
        FS.writeFile(state.path + "/.generation", String(state.generation));
        const files = {};
        const walk = (dir) => {
            for (const name of FS.readdir(dir)) {
                if (name === "." || name === "..") continue;
                const file = dir + "/" + name;
                const mode = FS.stat(file).mode;
                if (FS.isDir(mode)) { walk(file); continue; }
                // The mirror carries its generation as a field of its own, so the file is left
                // out.
                if (!FS.isFile(mode) || name === ".generation") continue;
                const bytes = FS.readFile(file);
                let text = "";
                // Each byte becomes one argument of the call, and engines limit how many they
                // take, hence pieces of 32768: a file of 70000 bytes needs three, the last of
                // 4464.
                for (let i = 0; i < bytes.length; i += 0x8000)
                    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
                files[file] = btoa(text);
            }
        };
        walk(state.path);
        localStorage.setItem("policeday:" + state.path, JSON.stringify({ generation: state.generation, files }));
    } catch (e) {
        // A full or blocked localStorage is reported once per page, and the database write below
        // still goes ahead.
        if (!state.mirrorWarned) console.warn("policeday: no quick copy of the save in this browser: " + e);
        state.mirrorWarned = true;
    }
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

// Counts database writes that have ended, failed ones included. Requests made during a write are
// merged: three quick flushes add two.
EM_JS(int, pd_storage_flushes, (), { return globalThis.pdStorage ? globalThis.pdStorage.flushes : 0; });

EM_JS(int, pd_storage_error, (char* target, int capacity), {
    const state = globalThis.pdStorage;
    return state && state.error ? stringToUTF8(state.error, target, capacity) : 0;
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void pd_storage_loaded(int ok) {
    if (!ok) {
        // Zeroed because pd_storage_error() leaves the buffer untouched when no error is recorded.
        char reason[256] = {};
        pd_storage_error(reason, sizeof reason);
        pd::Log::warning(std::string("Browser storage unavailable (") + reason +
                         "); this game's progress lasts until the page closes");
    }
    // Empties the global before the call, so the callback runs once and may itself call load().
    if (auto ready = std::exchange(gReady, nullptr)) ready();
}

namespace pd {

PersistentStorage::PersistentStorage(std::string folder) : folder_(std::move(folder)) {}

void PersistentStorage::load(std::function<void()> ready) {
    // Must be set before mounting, since a failed mount calls back before pd_storage_mount()
    // returns.
    gReady = std::move(ready);
    pd_storage_mount(folder_.c_str());
}

// On return the mirror has been attempted, but the database write is usually still under way.
void PersistentStorage::flush() { pd_storage_flush(); }

int PersistentStorage::flushesDone() { return pd_storage_flushes(); }

}  // namespace pd
