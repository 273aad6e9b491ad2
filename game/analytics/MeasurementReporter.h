#pragma once
// What the three Google Analytics reporters share: the identifiers sent with
// every hit, the hit layout of the measurement protocol, and fire-and-forget
// sending. Each concrete reporter keeps its own single instance.

#include <string>

#include "engine/core/Component.h"

namespace pd {

// Every hit is written to the log with this prefix, sent or not.
inline constexpr const char* kAnalyticsHitLogPrefix = "Google Analytics hit: ";

class MeasurementReporter : public Component {
public:
    std::string propertyID;
    std::string bundleID;
    std::string appName;
    std::string appVersion;

    // One screen-view hit for `title`.
    void LogScreen(const std::string& title);
    // One event hit with a category and an action.
    void LogEvent(const std::string& titleCat, const std::string& titleAction);

    // The query parts that follow the collection endpoint's host.
    std::string screenViewHit(const std::string& title) const;
    std::string eventHit(const std::string& titleCat, const std::string& titleAction) const;

    const std::string& screenResolution() const { return screenRes; }
    const std::string& clientIdentifier() const { return clientID; }
    // For the reflection blocks of the concrete reporters.
    template <class Reporter>
    using Getter = const std::string& (Reporter::*)() const;

protected:
    // Screen size and device identifier, taken once when the reporter starts.
    void takeDeviceValues();
    // A second reporter of a kind removes its own object; the first one
    // survives scene changes. True when `alreadyLive` left this one in charge.
    bool keepSingle(bool alreadyLive);
    // The store-variant reporters blank the identifier of the other store
    // while the first scene of the build is loaded.
    static constexpr const char* kBlankPropertyID = "00-00000000-0";
    static bool inFirstScene();

private:
    // The part both hit kinds share, from "&an=" up to the app version.
    std::string identifiers() const;
    void send(const std::string& pathAndQuery);

    std::string screenRes;
    std::string clientID;
};

}  // namespace pd
