#pragma once
// A loosely typed value for reflection: what the scenario driver sets and
// expects, and what the state printer shows.

#include <cstdint>
#include <string>
#include <vector>

namespace pd {

class GameObject;

struct Value {
    enum class Kind { None, Bool, Int, Float, String, Object, List };
    Kind kind = Kind::None;
    bool boolean = false;
    std::int64_t integer = 0;
    double number = 0.0;
    std::string text;
    GameObject* object = nullptr;
    std::vector<Value> list;

    static Value fromBool(bool b) { Value v; v.kind = Kind::Bool; v.boolean = b; return v; }
    static Value fromInt(std::int64_t i) { Value v; v.kind = Kind::Int; v.integer = i; return v; }
    static Value fromFloat(double d) { Value v; v.kind = Kind::Float; v.number = d; return v; }
    static Value fromString(std::string s) { Value v; v.kind = Kind::String; v.text = std::move(s); return v; }
    static Value fromObject(GameObject* o) { Value v; v.kind = Kind::Object; v.object = o; return v; }
    static Value fromList(std::vector<Value> l) { Value v; v.kind = Kind::List; v.list = std::move(l); return v; }

    // Conversions used when binding arguments; false when the kind does not fit.
    bool toBool(bool& out) const;
    bool toInt(std::int64_t& out) const;
    bool toFloat(double& out) const;
    bool toString(std::string& out) const;

    std::string describe() const;
    // Equality as the scenario driver means it: decimals within 1e-4.
    bool matches(const Value& expected) const;
};

}  // namespace pd
