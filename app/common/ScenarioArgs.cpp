/*
 * Turns scenario tokens into checked objects, values and reflected fields for the command
 * handlers. A helper reports failure with a false or null result and puts the reason in error, so
 * a handler can stop at once and pass the message on. The fieldTarget helper chains the name
 * split, the class and field lookups and the search for a live component.
 */
#include "app/common/ScenarioArgs.h"

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>

#include "app/common/GameSession.h"
#include "app/common/ObjectPath.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"

namespace pd::scenario {

bool need(const Args& args, std::size_t count, const char* usage, std::string& error) {
    if (args.size() >= count) return true;
    error = std::string("usage: ") + usage;
    return false;
}

GameObject* object(ScenarioRunner& r, const Token& path, std::string& error) {
    PathResult result = resolveObjectPath(r.session().engine(), path.text);
    if (!result.object) error = "path " + path.text + " resolves to nothing (" + result.error + ")";
    return result.object;
}

bool parseBool(const Token& t, bool& out, std::string& error) {
    if (t.text == "true") { out = true; return true; }
    if (t.text == "false") { out = false; return true; }
    error = "expected true or false, found '" + t.text + "'";
    return false;
}

bool parseNumber(const Token& t, double& out, std::string& error) {
    if (!t.quoted && isPlainDecimal(t.text)) {
        out = std::strtod(t.text.c_str(), nullptr);
        // A very long run of digits can overflow to infinity, which is refused; out has been
        // overwritten by then.
        if (std::isfinite(out)) return true;
    }
    error = "expected a number such as 2 or 2.5, found '" + t.text + "'";
    return false;
}

bool parseStoredInt(const Token& t, int& out, std::string& error) {
    const std::string& s = t.text;
    std::size_t digits = (!s.empty() && (s[0] == '-' || s[0] == '+')) ? 1 : 0;
    // At least one digit must follow the sign: "-7" passes with digits at 1, while "-" alone is
    // refused.
    bool whole = !t.quoted && s.size() > digits && s.find_first_not_of("0123456789", digits) == std::string::npos;
    if (whole) {
        // strtoll signals overflow through errno and never clears it, so it is reset first. The
        // range test then catches values that fit only a long long, such as 2147483648.
        errno = 0;
        long long v = std::strtoll(s.c_str(), nullptr, 10);
        if (errno != ERANGE && v >= INT_MIN && v <= INT_MAX) {
            out = static_cast<int>(v);
            return true;
        }
        error = "stored integers run from " + std::to_string(INT_MIN) + " to " + std::to_string(INT_MAX) +
                ", found " + s;
        return false;
    }
    error = "expected a whole number, found '" + s + "'";
    return false;
}

bool splitMember(const std::string& text, std::string& cls, std::string& member, std::string& error) {
    auto dot = text.rfind('.');
    // Neither half may be empty: "a.b.C" gives "a.b" and "C", while ".C" and "a." fail.
    if (dot == std::string::npos || dot == 0 || dot + 1 == text.size()) {
        error = "expected Class.member, found '" + text + "'";
        return false;
    }
    cls = text.substr(0, dot);
    member = text.substr(dot + 1);
    return true;
}

bool fieldTarget(ScenarioRunner& r, const Token& t, FieldTarget& out, std::string& error) {
    std::string cls, member;
    if (!splitMember(t.text, cls, member, error)) return false;
    const TypeInfo* type = Reflection::find(cls);
    if (!type) { error = "no registered class '" + cls + "'"; return false; }
    // The field is found before the component, so "no live" failures leave out.field set.
    out.field = type->field(member);
    if (!out.field) { error = "class " + cls + " has no field '" + member + "'"; return false; }
    out.component = findLiveComponent(r.session().engine(), *type);
    if (!out.component) { error = "no live " + cls; return false; }
    return true;
}

}  // namespace pd::scenario
