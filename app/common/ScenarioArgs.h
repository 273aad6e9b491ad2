#pragma once
// What scenario commands share to read their arguments: counts, object
// paths, Class.member names, booleans and numbers, each with an error that
// says what was expected.

#include <cstdint>
#include <string>
#include <vector>

#include "app/common/Scenario.h"

namespace pd {

class Component;
class GameObject;
struct FieldInfo;

namespace scenario {

using Args = std::vector<Token>;

// At least `count` arguments, else `usage` as the error.
bool need(const Args& args, std::size_t count, const char* usage, std::string& error);
// The object at a path of the running game.
GameObject* object(ScenarioRunner& r, const Token& path, std::string& error);
bool parseBool(const Token& t, bool& out, std::string& error);
// A decimal number, written out (no exponent, no nan or inf).
bool parseNumber(const Token& t, double& out, std::string& error);
// A whole number that a stored integer can hold.
bool parseStoredInt(const Token& t, int& out, std::string& error);
// "Class.field" or "Class.Method" split at the last dot.
bool splitMember(const std::string& text, std::string& cls, std::string& member, std::string& error);

struct FieldTarget {
    Component* component = nullptr;
    const FieldInfo* field = nullptr;
};
// A field of the first live component of a registered class.
bool fieldTarget(ScenarioRunner& r, const Token& t, FieldTarget& out, std::string& error);

}  // namespace scenario
}  // namespace pd
