/*
 * Runs the reporter that gives up its tracking identifier when "AmazonAds" is 0. awake keeps the
 * first instance across scene changes, start adds only the screen size and device identifier, and
 * update does the blanking while the first scene is active.
 */
#include "game/analytics/GoogleAnalytics_Amazon.h"

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/store/ProgressStore.h"

namespace pd {

Ref<GoogleAnalytics_Amazon> GoogleAnalytics_Amazon::instance;

void GoogleAnalytics_Amazon::awake() {
    if (keepSingle(static_cast<bool>(instance) && instance.get() != this)) instance = this;
}

void GoogleAnalytics_Amazon::start() { takeDeviceValues(); }

void GoogleAnalytics_Amazon::update() {
    // Tested on every update, so a flag that becomes 0 later in the first scene still takes
    // effect; nothing here restores the identifier afterwards.
    if (inFirstScene() && Engine::current().store().getInt("AmazonAds") == 0) propertyID = kBlankPropertyID;
}

PD_REFLECT(GoogleAnalytics_Amazon) {
    r.field("propertyID", &GoogleAnalytics_Amazon::propertyID)
        .field("bundleID", &GoogleAnalytics_Amazon::bundleID)
        .field("appName", &GoogleAnalytics_Amazon::appName)
        .field("appVersion", &GoogleAnalytics_Amazon::appVersion)
        .property("screenRes", static_cast<MeasurementReporter::Getter<GoogleAnalytics_Amazon>>(&GoogleAnalytics_Amazon::screenResolution))
        .property("clientID", static_cast<MeasurementReporter::Getter<GoogleAnalytics_Amazon>>(&GoogleAnalytics_Amazon::clientIdentifier))
        .method("LogScreen", &GoogleAnalytics_Amazon::LogScreen)
        .method("LogEvent", &GoogleAnalytics_Amazon::LogEvent);
}

}  // namespace pd
