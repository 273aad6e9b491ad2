/*
 * Turns a JSON object into one flat map of strings and answers typed queries from it. Loading
 * checks size, then depth and syntax, and touches the map only after those checks have passed, so
 * a failed load leaves earlier values as they were. Every source writes to the same map, so the
 * last one applied wins. Values stay text until a getter converts them.
 */
#include "engine/platform/Settings.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/json/JsonValue.h"

namespace pd {

// Objects recurse and add no entry of their own, so an empty one vanishes; {"a":{"b":1.5}} becomes
// a.b = 1.5. Arrays are not expanded: dump() stores them as JSON text under a single name.
static void flatten(const nlohmann::json& node, const std::string& prefix, std::map<std::string, std::string>& out) {
    if (node.is_object()) {
        for (auto it = node.begin(); it != node.end(); ++it)
            flatten(it.value(), prefix.empty() ? it.key() : prefix + "." + it.key(), out);
    } else if (node.is_string()) {
        out[prefix] = node.get<std::string>();
    } else if (node.is_boolean()) {
        out[prefix] = node.get<bool>() ? "true" : "false";
    } else if (node.is_null()) {
        out[prefix] = "";
    } else {
        out[prefix] = node.dump();
    }
}

bool Settings::loadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::warning("Settings file " + path + " could not be read; using built-in defaults.");
        return false;
    }
    // One byte over the limit is enough for loadText to see that a file is too large without
    // reading the rest.
    std::string text(kMaxFileBytes + 1, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    text.resize(static_cast<std::size_t>(in.gcount()));
    return loadText(text, path);
}

bool Settings::loadText(const std::string& text, const std::string& path) {
    if (text.size() > kMaxFileBytes) {
        Log::error("Settings file " + path + " is larger than " + std::to_string(kMaxFileBytes) +
                   " bytes; using built-in defaults.");
        return false;
    }
    // The bounded reader goes first: flattening (and freeing) a tree is
    // recursive, so a file nested thousands deep must never become one.
    JsonValue checked;
    std::string reason;
    if (!JsonValue::parse(text, checked, reason)) {
        Log::error("Settings file " + path + " is not valid JSON (" + reason + "); using built-in defaults.");
        return false;
    }
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        Log::error("Settings file " + path + " is not a JSON object; using built-in defaults.");
        return false;
    }
    flatten(document, "", values_);
    return true;
}

// Only names already in the map are looked up, so this must follow loading, and a variable for an
// unknown setting has no effect.
void Settings::applyEnvironment() {
    for (auto& [name, value] : values_) {
        std::string variable = "POLICEDAY_";
        for (char c : name) variable += c == '.' ? '_' : static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (const char* v = std::getenv(variable.c_str())) value = v;
    }
}

void Settings::set(const std::string& name, const std::string& value) { values_[name] = value; }

// Splits at the first '=', so a=b=c sets a to b=c; an empty name is refused, while an empty value
// is kept.
bool Settings::applyOverride(const std::string& assignment) {
    auto eq = assignment.find('=');
    if (eq == std::string::npos || eq == 0) {
        Log::error("Setting override '" + assignment + "' is not of the form NAME=VALUE; ignored.");
        return false;
    }
    set(assignment.substr(0, eq), assignment.substr(eq + 1));
    return true;
}

std::string Settings::getString(const std::string& name, const std::string& fallback) const {
    auto it = values_.find(name);
    return it == values_.end() ? fallback : it->second;
}

double Settings::getNumber(const std::string& name, double fallback) const {
    auto it = values_.find(name);
    if (it == values_.end() || it->second.empty()) return fallback;
    char* end = nullptr;
    double v = std::strtod(it->second.c_str(), &end);
    // The whole text must be consumed: 12px stops strtod at the p, so it gives the fallback and
    // not 12.
    if (end == it->second.c_str() || *end != '\0') {
        Log::warningOnce("setting:" + name, "Setting " + name + " = '" + it->second + "' is not a number; using " +
                                                std::to_string(fallback) + ".");
        return fallback;
    }
    return v;
}

bool Settings::getBool(const std::string& name, bool fallback) const {
    auto it = values_.find(name);
    if (it == values_.end()) return fallback;
    const std::string& v = it->second;
    if (v == "true" || v == "1" || v == "yes") return true;
    // An empty value, which is also how null is stored, means false here, whereas getNumber
    // returns the fallback for it.
    if (v == "false" || v == "0" || v == "no" || v.empty()) return false;
    Log::warningOnce("setting:" + name, "Setting " + name + " = '" + v + "' is not a boolean; using default.");
    return fallback;
}

}  // namespace pd
