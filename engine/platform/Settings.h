#pragma once
// Run-time settings: data/settings.json, flattened to dotted names
// ("analytics.endpoint"), then overridden by the environment
// (POLICEDAY_ANALYTICS_ENDPOINT) and by --set NAME=VALUE, in that order.

#include <cstddef>
#include <map>
#include <string>

namespace pd {

class Settings {
public:
    static constexpr std::size_t kMaxFileBytes = 1024 * 1024;

    // Reads a JSON object file (at most kMaxFileBytes, nested at most
    // JsonValue::kMaxDepth deep). A missing, oversized or malformed file is
    // logged and leaves the built-in defaults in place.
    bool loadFile(const std::string& path);
    // The same for text already read; `origin` names it in log lines.
    bool loadText(const std::string& text, const std::string& origin);
    void applyEnvironment();
    void set(const std::string& name, const std::string& value);
    // "NAME=VALUE"; false (and a log line) when there is no '='.
    bool applyOverride(const std::string& assignment);

    bool has(const std::string& name) const { return values_.count(name) != 0; }
    std::string getString(const std::string& name, const std::string& fallback = {}) const;
    double getNumber(const std::string& name, double fallback = 0.0) const;
    bool getBool(const std::string& name, bool fallback = false) const;
    const std::map<std::string, std::string>& all() const { return values_; }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace pd
