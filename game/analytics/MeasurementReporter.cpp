#include "game/analytics/MeasurementReporter.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/UrlEscape.h"

namespace pd {

void MeasurementReporter::takeDeviceValues() {
    const Platform& platform = Engine::current().platform();
    screenRes = std::to_string(static_cast<int>(platform.screenSize.x)) + "x" +
                std::to_string(static_cast<int>(platform.screenSize.y));
    clientID = platform.deviceIdentifier;
}

bool MeasurementReporter::keepSingle(bool alreadyLive) {
    Engine& engine = Engine::current();
    if (alreadyLive) {
        engine.destroy(gameObject());
        return false;
    }
    engine.dontDestroyOnLoad(gameObject());
    return true;
}

bool MeasurementReporter::inFirstScene() {
    const Scene* scene = Engine::current().scenes().activeScene();
    return scene && scene->buildIndex() == 0;
}

std::string MeasurementReporter::identifiers() const {
    // The tracking and application identifiers go out as they are: the
    // collector matches them byte for byte.
    return "&an=" + urlEscape(appName) + "&a=448166238&tid=" + propertyID + "&aid=" + bundleID +
           "&cid=" + urlEscape(clientID) + "&_u=.sB&av=" + appVersion;
}

std::string MeasurementReporter::screenViewHit(const std::string& title) const {
    return "/collect?v=1&ul=6en-us&t=appview&sr=" + screenRes + identifiers() + "&_v=ma1b3&cd=" +
           urlEscape(title) + "&qt=2500&z=185";
}

std::string MeasurementReporter::eventHit(const std::string& titleCat, const std::string& titleAction) const {
    return "/collect?v=1&ul=en-us&t=event&sr=" + screenRes + identifiers() + "&_v=ma1b3&ec=" +
           urlEscape(titleCat) + "&ea=" + urlEscape(titleAction) + "&qt=2500&z=185";
}

void MeasurementReporter::LogScreen(const std::string& title) { send(screenViewHit(title)); }

void MeasurementReporter::LogEvent(const std::string& titleCat, const std::string& titleAction) {
    send(eventHit(titleCat, titleAction));
}

void MeasurementReporter::send(const std::string& pathAndQuery) {
    Engine& engine = Engine::current();
    std::string endpoint = engine.settings().getString("analytics.endpoint");
    while (!endpoint.empty() && endpoint.back() == '/') endpoint.pop_back();
    if (endpoint.empty()) {
        // The shipped settings keep every hit on the machine.
        Log::info(std::string(kAnalyticsHitLogPrefix) + pathAndQuery + " (not sent: analytics.endpoint is unset)");
        return;
    }
    const std::string url = endpoint + pathAndQuery;
    Log::info(kAnalyticsHitLogPrefix + url);
    // Fire and forget: the engine polls the request every frame and drops it
    // when it ends; its answer is of no use. The request is bound to this
    // reporter, which outlives scene changes, so a hit sent just before one
    // still goes out.
    engine.http().get(url, [](const HttpResponse&) {}, this);
}

}  // namespace pd
