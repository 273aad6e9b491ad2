#pragma once
// What each component class answers to, in one table per class: its name,
// the fields a scene sets or a test reads, and its public operations. The
// scenario driver, the state printer and the log use it; game logic never
// looks anything up by string.

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Value.h"

namespace pd {

class Component;

struct FieldInfo {
    std::string name;
    std::function<Value(const Component&)> get;
    // False when the value does not fit the field.
    std::function<bool(Component&, const Value&)> set;
};

struct MethodInfo {
    std::string name;
    std::size_t arity = 0;
    bool isStatic = false;
    // False when the arguments do not fit.
    std::function<bool(Component*, const std::vector<Value>&)> call;
};

struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    bool isComponent = false;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;

    const FieldInfo* field(std::string_view fieldName) const;
    // The first operation of that name whose arity matches.
    const MethodInfo* method(std::string_view methodName, std::size_t arity) const;
};

class Reflection {
public:
    static TypeInfo& add(std::string name, std::type_index type, bool isComponent);
    static const TypeInfo* find(std::type_index type);
    static const TypeInfo* find(std::string_view name);
    static std::vector<const TypeInfo*> all();
};

}  // namespace pd
