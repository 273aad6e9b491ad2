#pragma once
// Stand-in for Firebase Analytics: each event is one JSON line
// ({"name": ..., "time": seconds since the epoch}) appended to a file in the
// persistent data folder, where tests and people can read it back.

#include <string>
#include <vector>

namespace pd {

class FirebaseAnalytics {
public:
    static constexpr const char* kEventsFileName = "firebase_events.jsonl";

    // Logs into the running engine's data folder.
    static void logEvent(const std::string& name);
    static void logEvent(const std::string& dataFolder, const std::string& name);

    // Event names in the order they were logged; lines that are not events
    // are skipped with a log line.
    static std::vector<std::string> loggedEvents(const std::string& dataFolder);
};

}  // namespace pd
