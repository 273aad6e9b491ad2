#pragma once
// Stand-in for Firebase Analytics: each event is one JSON line
// ({"name": ..., "time": seconds since the epoch}) appended to a file in the
// persistent data folder, where tests and people can read it back. Past
// kMaxFileBytes the file becomes the one earlier file (".1", replacing the
// one before), so years of launches take a bounded space.

#include <cstddef>
#include <string>
#include <vector>

namespace pd {

class FirebaseAnalytics {
public:
    static constexpr const char* kEventsFileName = "firebase_events.jsonl";
    static constexpr const char* kEarlierSuffix = ".1";
    static constexpr std::size_t kMaxFileBytes = 256 * 1024;

    // Logs into the running engine's data folder.
    static void logEvent(const std::string& name);
    static void logEvent(const std::string& dataFolder, const std::string& name);

    // Event names in the order they were logged (the earlier file first);
    // lines that are not events are skipped with a log line.
    static std::vector<std::string> loggedEvents(const std::string& dataFolder);
};

}  // namespace pd
