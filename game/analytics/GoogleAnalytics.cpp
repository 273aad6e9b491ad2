#include "game/analytics/GoogleAnalytics.h"

#include "engine/core/ReflectionBuilder.h"

namespace pd {

Ref<GoogleAnalytics> GoogleAnalytics::instance;

// The measurement client fills this in; screens already report through it.
void GoogleAnalytics::LogScreen(const std::string&) {}

void logScreenView(const std::string& title) {
    if (GoogleAnalytics::instance) GoogleAnalytics::instance->LogScreen(title);
}

PD_REFLECT(GoogleAnalytics) { r.method("LogScreen", &GoogleAnalytics::LogScreen); }

}  // namespace pd
