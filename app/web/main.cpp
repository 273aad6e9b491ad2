// The game in a browser page. The page (index.html) passes the options of its
// address on 127.0.0.1 as arguments (tests use --fresh-data, --set and
// --frame-times); main mounts the player's storage and returns, and the game
// starts when the storage has been read, then runs from the browser's
// animation frames.

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "app/common/CommandLine.h"
#include "app/web/FrameSync.h"
#include "app/web/PersistentStorage.h"
#include "app/web/WebPage.h"
#include "engine/core/Log.h"
#include "engine/ui/Theme.h"

namespace {

// Paths of the page's virtual file system (see the build's --preload-file).
constexpr const char* kDataFolder = "/persistent/policeday";
constexpr const char* kDataRoot = "/data";
constexpr const char* kFont = pd::theme::kBodyFont;  // the fallback ships too, at the theme's path

std::unique_ptr<pd::PersistentStorage> gStorage;
std::unique_ptr<pd::WebPage> gPage;
pd::SessionOptions gSession;
pd::GameWindow::Options gWindow;
std::string gCommandResult;

void animationFrame() {
    if (gPage) gPage->frame();
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (gPage) gPage->visibilityChanged(event->hidden != 0);
    return EM_FALSE;
}

// clang-format off
EM_JS(void, pd_open_in_new_tab, (const char* url), {
    const opened = window.open(UTF8ToString(url), "_blank", "noopener,noreferrer");
    if (!opened) console.warn("policeday: the browser blocked opening " + UTF8ToString(url));
});

// A phone or tablet: its main pointer is a finger.
EM_JS(int, pd_touch_screen, (), { return window.matchMedia && window.matchMedia("(pointer: coarse)").matches ? 1 : 0; });

EM_JS(void, pd_page_ready, (), { if (Module.onGameStarted) Module.onGameStarted(); });

EM_JS(void, pd_page_failed, (const char* why), { if (Module.onGameFailed) Module.onGameFailed(UTF8ToString(why)); });
// clang-format on

void startGame() {
    gPage = std::make_unique<pd::WebPage>(gSession, gWindow, *gStorage);
    std::string error;
    if (!gPage->start(error)) {
        pd::Log::error("The game cannot start: " + error);
        pd_page_failed(error.c_str());
        gPage.reset();
        return;
    }
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, onVisibility);
    pd_page_ready();
    emscripten_set_main_loop(animationFrame, 0, 0);
}

}  // namespace

extern "C" {

// For the page: the browser's back button; 1 when it had something to press.
EMSCRIPTEN_KEEPALIVE int pd_back() { return gPage && gPage->back() ? 1 : 0; }

// For the page's tests: scenario lines against the live game, "ok" or "failed".
EMSCRIPTEN_KEEPALIVE const char* pd_command(const char* lines) {
    gCommandResult = gPage ? gPage->command(lines) : "the game has not started";
    return gCommandResult.c_str();
}

// For the page, inside a tap: 1 when it lands on a text field.
EMSCRIPTEN_KEEPALIVE int pd_text_field_at(double cssX, double cssY) {
    return gPage && gPage->textFieldAt(cssX, cssY) ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int pd_flushes() { return pd::PersistentStorage::flushesDone(); }

EMSCRIPTEN_KEEPALIVE double pd_commits() { return gPage ? static_cast<double>(gPage->commits()) : 0; }

EMSCRIPTEN_KEEPALIVE double pd_frames() { return gPage ? static_cast<double>(gPage->frames()) : 0; }

}  // extern "C"

int main(int argc, char** argv) {
    gSession.dataFolder = kDataFolder;
    gSession.dataRoot = kDataRoot;
    gWindow.fontPath = kFont;
    gWindow.touchScreen = pd_touch_screen() != 0;
    gWindow.urlOpener = [](const std::string& url) { pd_open_in_new_tab(url.c_str()); };
    pd::CommandLine args(argc, argv);
    while (args.next()) {
        const std::string& a = args.current();
        if (a == "--data" || a == "--data-root") {
            std::fprintf(stderr, "%s is fixed in the browser\n", a.c_str());
            args.value();
        } else if (args.takeSessionOption(gSession)) {
            continue;
        } else if (a == "--frame-times") {
            gWindow.frameTimesPath = args.value();
            pd::setWaitForEachFrame(true);
        } else if (a == "--no-sound") {
            gWindow.sound = false;
        } else {
            std::fprintf(stderr, "unknown option %s\n", a.c_str());
        }
    }
    // The store lives where the page's storage is mounted, whatever was asked.
    gSession.dataFolder = kDataFolder;
    gStorage = std::make_unique<pd::PersistentStorage>("/persistent");
    gStorage->load(startGame);
    return 0;
}
