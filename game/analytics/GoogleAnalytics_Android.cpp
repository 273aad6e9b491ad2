/*
 * Mirrors the Amazon reporter with the opposite test, giving up its tracking identifier when
 * "AmazonAds" is 1. It has its own static instance, so keepSingle removes only a second reporter
 * of this same type and the two kinds can be live together.
 */
#include "game/analytics/GoogleAnalytics_Android.h"

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/store/ProgressStore.h"

namespace pd {

Ref<GoogleAnalytics_Android> GoogleAnalytics_Android::instance;

void GoogleAnalytics_Android::awake() {
    if (keepSingle(static_cast<bool>(instance) && instance.get() != this)) instance = this;
}

void GoogleAnalytics_Android::start() { takeDeviceValues(); }

void GoogleAnalytics_Android::update() {
    // At 0 this identifier stays and the Amazon reporter blanks its own; at 1 it is the other way
    // round.
    if (inFirstScene() && Engine::current().store().getInt("AmazonAds") == 1) propertyID = kBlankPropertyID;
}

PD_REFLECT(GoogleAnalytics_Android) {
    r.field("propertyID", &GoogleAnalytics_Android::propertyID)
        .field("bundleID", &GoogleAnalytics_Android::bundleID)
        .field("appName", &GoogleAnalytics_Android::appName)
        .field("appVersion", &GoogleAnalytics_Android::appVersion)
        .property("screenRes", static_cast<MeasurementReporter::Getter<GoogleAnalytics_Android>>(&GoogleAnalytics_Android::screenResolution))
        .property("clientID", static_cast<MeasurementReporter::Getter<GoogleAnalytics_Android>>(&GoogleAnalytics_Android::clientIdentifier))
        .method("LogScreen", &GoogleAnalytics_Android::LogScreen)
        .method("LogEvent", &GoogleAnalytics_Android::LogEvent);
}

}  // namespace pd
