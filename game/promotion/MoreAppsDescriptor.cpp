/*
 * Turns JSON text into a descriptor by checking the root object, the version, the list under the
 * key AppsList-Android and then the entries in turn. The first failed check fills error and
 * returns false. Results gather in a local object that is moved to out as the last step, so a
 * failed parse leaves the caller's descriptor untouched.
 */
#include "game/promotion/MoreAppsDescriptor.h"

#include "engine/json/JsonValue.h"

namespace pd {

namespace {

// Reads one required string. The index is zero-based and goes into the message, as in: app 0 has
// no "IconUrl".
bool stringMember(const JsonValue& item, const char* key, std::size_t index, std::string& out, std::string& error) {
    const JsonValue* value = item.member(key);
    if (!value) {
        error = "app " + std::to_string(index) + " has no \"" + key + "\"";
        return false;
    }
    if (!value->getString(out)) {
        error = "\"" + std::string(key) + "\" of app " + std::to_string(index) + " is " +
                JsonValue::describe(value->kind()) + ", not a string";
        return false;
    }
    return true;
}

}  // namespace

bool MoreAppsDescriptor::parse(std::string_view text, MoreAppsDescriptor& out, std::string& error) {
    JsonValue root;
    if (!JsonValue::parse(text, root, error)) return false;
    if (!root.isObject()) {
        error = std::string("the descriptor is ") + JsonValue::describe(root.kind()) + ", not an object";
        return false;
    }
    MoreAppsDescriptor parsed;
    const JsonValue* version = root.member("Version");
    // getInt refuses an integer that is out of range as well as a wrong type, so the message tells
    // the two apart.
    if (!version || !version->getInt(parsed.Version)) {
        error = version ? std::string("\"Version\" is ") + JsonValue::describe(version->kind()) +
                              (version->kind() == JsonValue::Kind::Integer ? " out of range" : ", not an integer")
                        : "no \"Version\"";
        return false;
    }
    const std::string listKey = std::string(kListKey) + kAndroidSuffix;
    const JsonValue* list = root.member(listKey);
    if (!list || !list->isArray()) {
        error = list ? "\"" + listKey + "\" is " + JsonValue::describe(list->kind()) + ", not an array"
                     : "no \"" + listKey + "\"";
        return false;
    }
    for (std::size_t i = 0; i < list->items().size(); ++i) {
        const JsonValue& entry = list->items()[i];
        if (!entry.isObject()) {
            error = "app " + std::to_string(i) + " is " + JsonValue::describe(entry.kind()) + ", not an object";
            return false;
        }
        MoreAppsItem item;
        if (!stringMember(entry, "AppTitle", i, item.AppTitle, error) ||
            !stringMember(entry, "IconUrl", i, item.IconUrl, error) || !stringMember(entry, "Id", i, item.Id, error))
            return false;
        parsed.Items.push_back(std::move(item));
    }
    // The count comes from the entries just read, not from the JSON, so it matches Items; an empty
    // array is valid and gives 0.
    parsed.AppsCount = static_cast<int>(parsed.Items.size());
    out = std::move(parsed);
    return true;
}

}  // namespace pd
