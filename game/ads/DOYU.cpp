/*
 * Keeps its object across scene loads and lays out the in-house banner. Only the object named
 * "Ban(Clone)" claims `instance` and resets the "update" flag to 0; the next update of any holder
 * then does the layout and sets the flag to 1, which stops further passes.
 */
#include "game/ads/DOYU.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdSceneQueries.h"
#include "game/ads/DeviceTypeChecker.h"

namespace pd {

Ref<DOYU> DOYU::instance;

namespace {
constexpr const char* kBanner = "Ban(Clone)";
}

void DOYU::start() {
    Engine& engine = Engine::current();
    bool isBanner = gameObject().name() == kBanner;
    if (isBanner) {
        // A later banner is destroyed before it can reset the flag, so the layout is not repeated.
        if (instance && instance.get() != this) {
            engine.destroy(gameObject());
            return;
        }
        instance = this;
    }
    engine.dontDestroyOnLoad(gameObject());
    if (GameObject* canvasObject = adscene::find("Canvas"); canvasObject && adscene::activeBuildIndex() == 0)
        if (auto* canvas = canvasObject->getComponent<Canvas>()) canvas->sortOrder = 5;
    if (isBanner) adscene::setFlag("update", 0);
}

void DOYU::update() {
    int mode = adscene::flag("banner");
    if (adscene::flag("update") == 0) {
        if (GameObject* banner = adscene::find(kBanner)) {
            // Each mode keeps one child: mode 2 removes the first, the others remove the second
            // and scale the first, lower on phones (0.45) than on tablets (0.75).
            if (mode != 2) {
                if (GameObject* second = banner->child(1)) Engine::current().destroy(*second);
                if (GameObject* strip = banner->child(0)) {
                    bool tablet = DeviceTypeChecker::GetDeviceType() == ENUM_Device_Type::Tablet;
                    strip->transform().localScale = {2.3f, tablet ? 0.75f : 0.45f, 1.0f};
                }
            } else if (GameObject* strip = banner->child(0)) {
                Engine::current().destroy(*strip);
            }
        }
    }
    adscene::setFlag("update", 1);
}

PD_REFLECT(DOYU) {}

}  // namespace pd
