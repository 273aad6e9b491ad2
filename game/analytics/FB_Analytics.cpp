/*
 * Cleans event names and passes them on to Firebase. LogScreen sends what Filter returns, and
 * Filter works in one pass over the bytes: "3.Level 2!?" becomes "Level_2_".
 */
#include "game/analytics/FB_Analytics.h"

#include "engine/core/ReflectionBuilder.h"
#include "engine/services/firebase/FirebaseAnalytics.h"

namespace pd {

Ref<FB_Analytics> FB_Analytics::instance;

void FB_Analytics::awake() {
    // While an instance is live, a further reporter does not replace it.
    if (!instance) instance = this;
}

void FB_Analytics::LogScreen(const std::string& str) { FirebaseAnalytics::logEvent(Filter(str)); }

std::string FB_Analytics::Filter(const std::string& name) {
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    auto isKept = [&](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || isDigit(c) || c == '_'; };

    std::size_t first = 0;
    while (first < name.size() && (name[first] == '.' || isDigit(name[first]))) ++first;

    std::string out;
    bool inRun = false;
    for (std::size_t i = first; i < name.size(); ++i) {
        // A space turns into a kept character, so two spaces give two underscores, while "!?"
        // gives one.
        const char c = name[i] == ' ' ? '_' : name[i];
        if (isKept(c)) {
            out += c;
            inRun = false;
        } else if (!inRun) {
            // Works on bytes, so a multi-byte UTF-8 letter is one run.
            out += '_';
            inRun = true;
        }
    }
    // Empty when the name is empty or holds nothing but dots and digits.
    return out;
}

PD_REFLECT(FB_Analytics) {
    r.method("LogScreen", &FB_Analytics::LogScreen).staticMethod("Filter", &FB_Analytics::Filter);
}

}  // namespace pd
