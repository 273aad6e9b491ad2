#include "game/ads/MainMenuIH.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AdSceneQueries.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/AdmobScript.h"

namespace pd {

using adscene::flag;
using adscene::setFlag;

void MainMenuIH::start() {
    Templates& templates = Engine::current().templates();
    if (Canvas* canvas = adscene::anyCanvas(); canvas && adscene::activeBuildIndex() == 0) canvas->sortOrder = 5;
    if (flag("IsFamily") == 0) {
        templates.instantiate("Big");
        templates.instantiate("Inhouse_Ads");
        adscene::setChildActive("2", 0, false);
        adscene::setChildActive("2", 1, false);
        adscene::setChildActive("2", 2, true);
    }
    templates.instantiate("Admob");
    // The strip is looked up below by the clone's name, so the object has to be created first.
    templates.instantiate("Ban");
    // No network banner in mode 0: the in-house strip takes the top.
    if (flag("banner") == 0) adscene::setChildActive("Ban(Clone)", 0, true);
    if (flag("AmazonAds") == 1) templates.instantiate("AdC");
}

void MainMenuIH::onDisable() {
    // Still active: the holder goes with its scene, the player did not close it.
    if (gameObject().activeInHierarchy()) return;
    banners2();
    // Straight to the app-open ad: this call is not kept back by a recent own ad.
    setFlag("AppIsOpen", 0);
    if (AdmobScript::instance) AdmobScript::instance->ShowAOAd();
    banners();
    if (flag("banner") == 0) adscene::setChildActive("Ban(Clone)", 0, false);
}

void MainMenuIH::banners() {
    if (AdmobScript::instance) AdmobScript::instance->Hidee();
    AddsCalling::Top_Banner();
    setFlag("Hbanner", 0);
}

void MainMenuIH::banners2() {
    setFlag("POP", 1);
    setFlag("Hbanner", 0);
    if (flag("IsFamily") != 0) return;
    for (std::size_t i = 0; i < 3; ++i) adscene::setChildActive("2", i, false);
    // Goes down three levels by first child and stops without effect at the first one that is
    // missing.
    if (GameObject* big = adscene::find("Big(Clone)"))
        if (GameObject* a = big->child(0))
            if (GameObject* b = a->child(0))
                if (GameObject* visible = b->child(0)) visible->setActive(true);
}

PD_REFLECT(MainMenuIH) {
    r.staticMethod("banners", &MainMenuIH::banners).staticMethod("banners2", &MainMenuIH::banners2);
}

}  // namespace pd
