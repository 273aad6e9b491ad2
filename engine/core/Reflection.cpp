/*
 * Holds the process-wide table of reflected types, owned in registration order and indexed by C++
 * type and by name. Registration adds an empty entry for the caller to fill, and lookups return
 * null for an unknown type or name.
 */
#include "engine/core/Reflection.h"

#include <map>
#include <memory>

namespace pd {
namespace {
struct Registry {
    // Entries live on the heap so that the map pointers and the reference returned by add() stay
    // valid when this vector grows.
    std::vector<std::unique_ptr<TypeInfo>> types;
    std::map<std::type_index, TypeInfo*> byType;
    std::map<std::string, TypeInfo*, std::less<>> byName;
};
Registry& registry() {
    // Created on first use, because registration can run from static initialisers in other source
    // files.
    static Registry r;
    return r;
}
}  // namespace

const FieldInfo* TypeInfo::field(std::string_view fieldName) const {
    for (const FieldInfo& f : fields)
        if (f.name == fieldName) return &f;
    return nullptr;
}

const MethodInfo* TypeInfo::method(std::string_view methodName, std::size_t arity) const {
    // Name and arity are both compared, so overloads with different argument counts can coexist.
    for (const MethodInfo& m : methods)
        if (m.name == methodName && m.arity == arity) return &m;
    return nullptr;
}

TypeInfo& Reflection::add(std::string name, std::type_index type, bool isComponent) {
    Registry& r = registry();
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->type = type;
    info->isComponent = isComponent;
    TypeInfo* raw = info.get();
    r.types.push_back(std::move(info));
    // Adding a type or name again points the index at the newer entry; the older one remains in
    // all().
    r.byType[type] = raw;
    r.byName[raw->name] = raw;
    return *raw;
}

const TypeInfo* Reflection::find(std::type_index type) {
    Registry& r = registry();
    auto it = r.byType.find(type);
    return it == r.byType.end() ? nullptr : it->second;
}

const TypeInfo* Reflection::find(std::string_view name) {
    Registry& r = registry();
    auto it = r.byName.find(name);
    return it == r.byName.end() ? nullptr : it->second;
}

std::vector<const TypeInfo*> Reflection::all() {
    std::vector<const TypeInfo*> out;
    for (auto& t : registry().types) out.push_back(t.get());
    return out;
}

}  // namespace pd
