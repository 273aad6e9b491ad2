/*
 * Turns a Value into plain C++ types, into text, and into a yes or no against an expected Value.
 * The conversions check `kind`, write `out` only on success and otherwise return false with `out`
 * untouched. matches() builds on them, so what converts also decides what compares equal across
 * kinds.
 */
#include "engine/core/Value.h"

#include <cmath>
#include <cstdio>

#include "engine/core/GameObject.h"

namespace pd {

bool Value::toBool(bool& out) const {
    if (kind == Kind::Bool) { out = boolean; return true; }
    if (kind == Kind::Int) { out = integer != 0; return true; }
    return false;
}

bool Value::toInt(std::int64_t& out) const {
    if (kind == Kind::Int) { out = integer; return true; }
    if (kind == Kind::Bool) { out = boolean ? 1 : 0; return true; }
    // A Float passes only when whole: 3.0 gives 3, while 3.5 is refused rather than rounded, and
    // NaN fails because it never equals itself.
    if (kind == Kind::Float && std::floor(number) == number) { out = static_cast<std::int64_t>(number); return true; }
    return false;
}

bool Value::toFloat(double& out) const {
    if (kind == Kind::Float) { out = number; return true; }
    if (kind == Kind::Int) { out = static_cast<double>(integer); return true; }
    return false;
}

bool Value::toString(std::string& out) const {
    if (kind != Kind::String) return false;
    out = text;
    return true;
}

std::string Value::describe() const {
    switch (kind) {
        case Kind::None: return "none";
        case Kind::Bool: return boolean ? "true" : "false";
        case Kind::Int: return std::to_string(integer);
        case Kind::Float: {
            char buffer[64];
            std::snprintf(buffer, sizeof buffer, "%g", number);
            return buffer;
        }
        case Kind::String: return "\"" + text + "\"";
        case Kind::Object: return object ? object->path() : std::string("none");
        case Kind::List: {
            std::string s = "[";
            for (std::size_t i = 0; i < list.size(); ++i) s += (i ? ", " : "") + list[i].describe();
            return s + "]";
        }
    }
    return "?";
}

bool Value::matches(const Value& expected) const {
    double a = 0, b = 0;
    // One Float is enough to choose the tolerant comparison, so Int 2 matches 2.00005. A Bool has
    // no toFloat() conversion and drops to the integer test below, where true matches 1.0.
    if ((kind == Kind::Float || expected.kind == Kind::Float) && toFloat(a) && expected.toFloat(b))
        return std::fabs(a - b) <= 1e-4;
    std::int64_t i = 0, j = 0;
    if (kind != Kind::String && expected.kind != Kind::String && toInt(i) && expected.toInt(j)) return i == j;
    if (kind == Kind::String && expected.kind == Kind::String) return text == expected.text;
    if (kind == Kind::Object && expected.kind == Kind::Object) return object == expected.object;
    if (kind == Kind::None && expected.kind == Kind::None) return true;
    return false;
}

}  // namespace pd
