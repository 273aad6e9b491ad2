/*
 * Reads the setting once, in the constructor, and answers lookups from the resulting list, so
 * later changes to the setting are not seen. A value starting with '[' is parsed as JSON, anything
 * else as names between commas. A parse problem is kept as text and returned by each lookup.
 */
#include "engine/services/packages/PackageManager.h"

#include <algorithm>

#include "engine/json/JsonValue.h"
#include "engine/platform/Settings.h"

namespace pd {

namespace {
constexpr const char* kSetting = "packages.installed";

std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}
}  // namespace

PackageManager::PackageManager(const Settings& settings) {
    const std::string value = trimmed(settings.getString(kSetting));
    if (value.empty()) return;
    if (value.front() != '[') {
        std::size_t from = 0;
        // Stepping past the last piece ends the loop. For "a, b" of length 4 the pieces start at 0
        // and 2, then `from` becomes 5. Empty pieces are skipped.
        while (from <= value.size()) {
            const auto comma = std::min(value.find(',', from), value.size());
            if (std::string name = trimmed(value.substr(from, comma - from)); !name.empty())
                installed_.push_back(std::move(name));
            from = comma + 1;
        }
        return;
    }
    JsonValue list;
    std::string error;
    if (!JsonValue::parse(value, list, error)) {
        listProblem_ = std::string(kSetting) + " is not valid JSON (" + error + ")";
        return;
    }
    for (const JsonValue& item : list.items()) {
        std::string name;
        if (!item.getString(name)) {
            // One wrong item voids the list, so no lookup is answered from half of it.
            installed_.clear();
            listProblem_ = std::string(kSetting) + " holds " + JsonValue::describe(item.kind()) +
                           " where a package name was expected";
            return;
        }
        installed_.push_back(std::move(name));
    }
}

bool PackageManager::hasLaunchIntent(const std::string& packageName, std::string& failure) const {
    // Cleared first, so false with an empty `failure` plainly means not installed.
    failure.clear();
    if (!listProblem_.empty()) {
        failure = listProblem_;
        return false;
    }
    return std::find(installed_.begin(), installed_.end(), packageName) != installed_.end();
}

}  // namespace pd
