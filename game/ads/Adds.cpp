#include "game/ads/Adds.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "game/ads/AdSceneQueries.h"

namespace pd {

namespace {
constexpr int kNeverSleep = -1;
}

void Adds::awake() {
    using adscene::flag;
    using adscene::setFlag;
    setFlag("banner", SmartBanner ? 1 : TopBanner ? 2 : 0);
    setFlag("Hbanner", 0);
    setFlag("2ads", 0);
    setFlag("refresh", 0);
    // A run killed inside the window after a full-screen ad left it at 1:
    // this run must still get its app-open ads.
    setFlag("AppIsOpen", 0);
    setFlag("disapleit", flag("banner") != 0 ? 1 : 0);
    setFlag("IsFamily", IsFamily ? 1 : 0);
    if (IsAmazon) {
        setFlag("AmazonAds", 1);
        setFlag("IsFamily", 0);  // an Amazon build is never in family mode
    } else {
        setFlag("AmazonAds", 0);
    }
    setFlag("Show_Ads", 1);
}

void Adds::start() {
    Engine& engine = Engine::current();
    engine.dontDestroyOnLoad(gameObject());
    engine.platform().sleepTimeout = kNeverSleep;
    engine.templates().instantiate("Notification");
}

PD_REFLECT(Adds) {
    r.field("SmartBanner", &Adds::SmartBanner)
        .field("TopBanner", &Adds::TopBanner)
        .field("IsFamily", &Adds::IsFamily)
        .field("IsAmazon", &Adds::IsAmazon);
}

}  // namespace pd
