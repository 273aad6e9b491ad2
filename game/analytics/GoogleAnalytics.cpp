/*
 * Keeps one reporter alive for the run and gives it the identifiers of the store variant. awake
 * either claims the static instance or has the duplicate's object destroyed through keepSingle;
 * start then fills the fields that go out with each hit. logScreenView serves callers that hold no
 * reporter.
 */
#include "game/analytics/GoogleAnalytics.h"

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/store/ProgressStore.h"
#include "game/ads/AddIds.h"

namespace pd {

Ref<GoogleAnalytics> GoogleAnalytics::instance;

void GoogleAnalytics::awake() {
    // keepSingle returns false for a duplicate, so instance goes on pointing at the first
    // reporter.
    if (keepSingle(static_cast<bool>(instance) && instance.get() != this)) instance = this;
}

void GoogleAnalytics::start() {
    // Only the value 1 selects the Amazon property and version; package and app name are the same
    // either way.
    const bool amazon = Engine::current().store().getInt("AmazonAds") == 1;
    propertyID = amazon ? AddIds::AmazonPropertyID : AddIds::propertyID;
    bundleID = AddIds::Package;
    appName = AddIds::AppName;
    appVersion = std::to_string(amazon ? AddIds::ABundle : AddIds::Bundle);
    takeDeviceValues();
}

void logScreenView(const std::string& title) {
    if (GoogleAnalytics::instance) GoogleAnalytics::instance->LogScreen(title);
}

PD_REFLECT(GoogleAnalytics) {
    r.field("propertyID", &GoogleAnalytics::propertyID)
        .field("bundleID", &GoogleAnalytics::bundleID)
        .field("appName", &GoogleAnalytics::appName)
        .field("appVersion", &GoogleAnalytics::appVersion)
        .property("screenRes", static_cast<MeasurementReporter::Getter<GoogleAnalytics>>(&GoogleAnalytics::screenResolution))
        .property("clientID", static_cast<MeasurementReporter::Getter<GoogleAnalytics>>(&GoogleAnalytics::clientIdentifier))
        .method("LogScreen", &GoogleAnalytics::LogScreen)
        .method("LogEvent", &GoogleAnalytics::LogEvent);
}

}  // namespace pd
