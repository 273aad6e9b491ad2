#include "content/scenes/SceneHooks.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/ads/AddIds.h"
#include "game/analytics/FB_Analytics.h"
#include "game/analytics/GoogleAnalytics.h"
#include "game/analytics/GoogleAnalytics_Amazon.h"
#include "game/analytics/GoogleAnalytics_Android.h"
#include "game/analytics/cu.h"
#include "game/analytics/firebaseAnalytics.h"

namespace pd::content {

namespace {
void identify(MeasurementReporter& reporter, const std::string& propertyID, int bundle) {
    reporter.propertyID = propertyID;
    reporter.bundleID = AddIds::Package;
    reporter.appName = AddIds::AppName;
    reporter.appVersion = std::to_string(bundle);
}
}  // namespace

// The reporters live for the whole run from here; the Firebase object lives
// with the splash screen, which lasts long enough for its one event.
void addSplashAnalyticsServices(Scene& scene) {
    scene.createRoot("GoogleAnalytics").addComponent<GoogleAnalytics>();
    identify(scene.createRoot("GoogleAnalytics_Android").addComponent<GoogleAnalytics_Android>(),
             AddIds::propertyID, AddIds::Bundle);
    identify(scene.createRoot("GoogleAnalytics_Amazon").addComponent<GoogleAnalytics_Amazon>(),
             AddIds::AmazonPropertyID, AddIds::ABundle);

    GameObject& firebase = scene.createRoot("Firebase");
    firebase.addComponent<firebaseAnalytics>();
    firebase.addComponent<FB_Analytics>();
    firebase.addComponent<cu>();
}

}  // namespace pd::content
