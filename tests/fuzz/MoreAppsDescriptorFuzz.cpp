// Fuzzes what a download can feed the more-apps rotation: the strict
// descriptor reader, then the page update with the rotation, icon
// downloads and a tap, on a small page built for each input. The first
// byte chooses whether a cached descriptor exists; the rest is the text.
//
// Nothing may leave the machine: every request goes through a proxy on a
// closed loopback port. The descriptor counts as downloaded from the web, so
// icons cannot name local files (no device or pipe is ever read).

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/ads/BundleIdList.h"
#include "game/promotion/ItemContainer.h"
#include "game/promotion/MoreAppsDescriptor.h"
#include "game/promotion/MoreAppsHandler.h"
#include "game/promotion/MoreAppsListView.h"

namespace {

std::string gFolder;
const std::string kCached = R"({"Version":0,"AppsList-Android":[{"AppTitle":"A","IconUrl":"a.png","Id":"a"}]})";

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void check(bool condition) {
    if (!condition) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    setenv("ALL_PROXY", "http://127.0.0.1:9", 1);
    setenv("http_proxy", "http://127.0.0.1:9", 1);
    setenv("HTTPS_PROXY", "http://127.0.0.1:9", 1);
    unsetenv("NO_PROXY");
    unsetenv("no_proxy");
    pd::Log::setEcho(false);
    gFolder = (std::filesystem::temp_directory_path() / ("pd-moreapps-fuzz-" + std::to_string(getpid()))).string();
    std::filesystem::create_directories(gFolder);
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(gFolder, ignored);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool cacheExists = data[0] & 1;
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);

    pd::MoreAppsDescriptor parsed;
    std::string reason;
    const bool ok = pd::MoreAppsDescriptor::parse(text, parsed, reason);
    check(ok ? parsed.AppsCount == static_cast<int>(parsed.Items.size()) : !reason.empty());

    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(gFolder, ec)) std::filesystem::remove(entry.path(), ec);
    const std::string cachePath = gFolder + "/" + pd::MoreAppsHandler::kDescriptorFileName;
    if (cacheExists) std::ofstream(cachePath, std::ios::binary) << kCached;

    {
        pd::Engine engine;
        engine.platform().persistentDataPath = gFolder;
        engine.settings().set("moreApps.connectTimeoutSeconds", "0.2");
        engine.settings().set("moreApps.timeoutSeconds", "0.2");
        pd::MoreAppsHandler* handler = nullptr;
        pd::MoreAppsListView* list = nullptr;
        engine.scenes().registerScene("Page", 0, [&](pd::Scene& s) {
            s.createRoot("Registry").addComponent<pd::BundleIdList>();
            list = &s.createRoot("List").addComponent<pd::MoreAppsListView>();
            handler = &s.createRoot("Handler").addComponent<pd::MoreAppsHandler>();
            handler->configFileUrl = "http://descriptor.invalid/apps.json";
            handler->listView = list;
        });
        engine.scenes().loadScene(0);
        engine.scenes().endOfFrame();
        engine.step(1.0 / 60);

        handler->startRoutine(handler->UpdatePage(text));
        for (int frame = 0; frame < 20; ++frame) engine.step(1.0 / 60);
        check(list->entryCount() <= 1);
        if (list->entryCount() == 1) {
            pd::GameObject& entry = *list->gameObject().child(0);
            if (auto* item = entry.getComponent<pd::ItemContainer>()) item->Tap();
            for (int frame = 0; frame < 5; ++frame) engine.step(1.0 / 60);
        }
        // A text that does not parse never touches the cache.
        if (!ok) check(cacheExists ? readFile(cachePath) == kCached : !std::filesystem::exists(cachePath));
    }
    return 0;
}
