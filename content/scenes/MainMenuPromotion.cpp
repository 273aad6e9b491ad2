#include <filesystem>

#include "content/scenes/SceneHooks.h"
#include "content/ui/UiFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/net/UrlEscape.h"
#include "engine/scene/Scene.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "game/ads/BundleIdList.h"
#include "game/ads/LevelsAdsHandler.h"
#include "game/ads/ScrollViewAdd.h"
#include "game/promotion/MoreAppsHandler.h"
#include "game/promotion/MoreAppsListView.h"

namespace pd::content {

namespace {

// A setting without a scheme names a file under the game's data folder, so
// the shipped default works offline wherever the game is installed.
std::string descriptorAddress(Engine& engine) {
    const std::string value = engine.settings().getString("moreApps.descriptorUrl", "moreapps/descriptor.json");
    if (value.find("://") != std::string::npos) return value;
    std::error_code ec;
    // Joining with an absolute path drops the data root, so an absolute setting is used as it
    // stands. The error code overload returns an empty path on failure instead of throwing.
    std::filesystem::path file = std::filesystem::absolute(std::filesystem::path(engine.platform().dataRoot) / value, ec);
    std::string url = "file://";
    for (const auto& part : file.lexically_normal()) {
        if (part == "/") continue;
        // Parts are escaped one by one, which keeps the separators between them out of the
        // escaping.
        url += "/" + urlEscape(part.string());
    }
    return url;
}

// The list's one row is a slot that stays out of the list, with a "Loading
// ad..." note, until the promoted app's entry has arrived in its probe.
GameObject& promotionSlot(GameObject& content) {
    GameObject& slot = content.createChild("AppSlot");
    slot.setLayer(5);
    slot.addComponent<RectTransform>();
    GameObject& probe = slot.createChild("AppProbe");
    probe.setLayer(5);
    probe.addComponent<RectTransform>().stretch();
    probe.addComponent<ScrollViewAdd>();
    slot.addComponent<LevelsAdsHandler>();  // after the probe, which it looks for as it wakes
    return probe;
}

}  // namespace

void addMainMenuPromotion(Scene& scene, GameObject& canvas) {
    Engine& engine = Engine::current();
    GameObject& page = ui::box(canvas, "MoreApps", ui::kBottomRight, {-275, 85}, {530, 130}, Color(0, 0, 0, 0.35f));
    page.addComponent<ScrollList>().rowHeight = 124.0f;
    GameObject& content = page.createChild("Content");
    content.setLayer(5);
    content.addComponent<RectTransform>().stretch();
    MoreAppsListView& list = page.addComponent<MoreAppsListView>();
    list.content = &promotionSlot(content);

    GameObject& rotation = scene.createRoot("MoreAppsHandler");
    rotation.addComponent<BundleIdList>();
    MoreAppsHandler& handler = rotation.addComponent<MoreAppsHandler>();
    handler.configFileUrl = descriptorAddress(engine);
    handler.logOn = engine.settings().getBool("moreApps.logOn", true);
    handler.listView = &list;
    handler.btnclick = "click";
}

}  // namespace pd::content
