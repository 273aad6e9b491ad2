// Scenario expectations for what the game reports and schedules: analytics
// hits, Firebase events and pending return reminders.

#include <string>
#include <vector>

#include "app/common/GameSession.h"
#include "app/common/Scenario.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/firebase/FirebaseAnalytics.h"
#include "engine/services/notifications/LocalNotifications.h"
#include "game/analytics/MeasurementReporter.h"

namespace pd {
namespace {

using Args = std::vector<Token>;

bool needText(const Args& args, const char* usage, std::string& error) {
    if (!args.empty()) return true;
    error = std::string("usage: ") + usage;
    return false;
}

// Every hit, sent or only built, is in the log with its prefix.
bool expectHit(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!needText(a, "expect hit \"TEXT\"", error)) return false;
    // Keeps the latest hit that did not match, so a failure can show what was reported instead.
    std::string last = "none";
    // The walk covers all the lines the log returns and ignores the runner's log cursor, so a hit
    // from before an earlier `expect log` still counts.
    for (const std::string& line : Log::lines()) {
        const auto at = line.find(kAnalyticsHitLogPrefix);
        if (at == std::string::npos) continue;
        // The search starts at the prefix, so words standing before it on the line cannot satisfy
        // the expectation.
        if (line.find(a[0].text, at) != std::string::npos) {
            r.pass();
            return true;
        }
        last = "\"" + line.substr(at) + "\"";
    }
    r.fail("an analytics hit containing \"" + a[0].text + "\"", last);
    return true;
}

// Compares whole names, unlike the substring search of expectHit: `level` does not match an event
// named `level_start`. The names are read through the running game's data folder.
bool expectEvent(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!needText(a, "expect event \"NAME\"", error)) return false;
    const auto events = FirebaseAnalytics::loggedEvents(r.session().engine().platform().persistentDataPath);
    for (const std::string& name : events)
        if (name == a[0].text) {
            r.pass();
            return true;
        }
    r.fail("a Firebase event \"" + a[0].text + "\"", events.empty() ? "none" : "\"" + events.back() + "\"");
    return true;
}

// Reads the schedule the game keeps in its data folder.
std::vector<LocalNotification> pendingReminders(ScenarioRunner& r) {
    return LocalNotifications::pendingIn(r.session().engine().platform().persistentDataPath);
}

// One reminder whose text contains the argument is enough. Otherwise the failure quotes the last
// one in the list, or "none" when the list is empty.
bool expectReminder(ScenarioRunner& r, const Args& a, std::string& error) {
    if (!needText(a, "expect reminder \"TEXT\"", error)) return false;
    const auto pending = pendingReminders(r);
    for (const LocalNotification& n : pending)
        if (n.text.find(a[0].text) != std::string::npos) {
            r.pass();
            return true;
        }
    r.fail("a pending reminder containing \"" + a[0].text + "\"",
           pending.empty() ? "none" : "\"" + pending.back().text + "\"");
    return true;
}

// Arguments are ignored: a single pending reminder fails this, whatever its text, and the message
// gives the count and the last text.
bool expectNoReminder(ScenarioRunner& r, const Args&, std::string&) {
    const auto pending = pendingReminders(r);
    if (pending.empty()) r.pass();
    else r.fail("no pending reminder", std::to_string(pending.size()) + ", the last \"" + pending.back().text + "\"");
    return true;
}

// "expect no reminder" is found as a three-word key before the runner falls back to plain
// "expect", whose handler would reject it as an unknown expectation.
const bool registered = [] {
    ScenarioRunner::addCommand("expect hit", expectHit);
    ScenarioRunner::addCommand("expect event", expectEvent);
    ScenarioRunner::addCommand("expect reminder", expectReminder);
    ScenarioRunner::addCommand("expect no reminder", expectNoReminder);
    return true;
}();

}  // namespace
}  // namespace pd
