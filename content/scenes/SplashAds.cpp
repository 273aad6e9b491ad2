/*
 * Creates the ad component for the splash scene and sets its four build switches. They are first
 * given the build's own values and then passed by reference to an override step that reads the
 * settings, so the assignments have to come before the overrides.
 */
#include <string>

#include "content/scenes/SceneHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "game/ads/Adds.h"

namespace pd::content {

namespace {

// This build's switches. The settings "ads.build.<Switch>" override them
// from the command line (--set ads.build.IsAmazon=true); an empty value
// keeps the build's own.
void applyOverride(const Settings& settings, const char* name, bool& value) {
    const std::string key = std::string("ads.build.") + name;
    const std::string text = settings.getString(key);
    if (text.empty()) return;
    // The current value serves as the fallback. With IsAmazon=true given, the text is not empty,
    // chosen becomes true and differs from false, so the change is logged before it is stored.
    bool chosen = settings.getBool(key, value);
    if (chosen != value) Log::info(std::string("Ad build switch ") + name + " set to " + (chosen ? "true" : "false") +
                                   " by the settings.");
    value = chosen;
}

}  // namespace

void addSplashAdServices(Scene& scene) {
    Adds& adds = scene.createRoot("Adds").addComponent<Adds>();
    adds.SmartBanner = false;
    adds.TopBanner = false;
    adds.IsFamily = false;
    adds.IsAmazon = false;
    const Settings& settings = Engine::current().settings();
    applyOverride(settings, "SmartBanner", adds.SmartBanner);
    applyOverride(settings, "TopBanner", adds.TopBanner);
    applyOverride(settings, "IsFamily", adds.IsFamily);
    applyOverride(settings, "IsAmazon", adds.IsAmazon);
}

}  // namespace pd::content
