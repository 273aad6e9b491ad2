/*
 * Turns live game state into indented text: one object with its components, reflected field values
 * and children, or the key and value pairs of the progress store. describeObject writes the
 * object's path and hands its string to describeInto, which appends to it and calls itself for the
 * children.
 */
#include "app/common/StatePrinter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/store/ProgressStore.h"

namespace pd {

static void describeInto(const GameObject& object, int depth, int indent, std::string& out) {
    std::string pad(static_cast<std::size_t>(indent) * 2, ' ');
    out += pad + object.name() + (object.activeInHierarchy() ? "" : " (inactive)");
    if (object.tag() != "Untagged") out += " tag=" + object.tag();
    out += "\n";
    for (const auto& c : object.components()) {
        if (c->isDestroyed()) continue;
        const TypeInfo* type = c->typeInfo();
        // A component without type info still gets a line, only without field values.
        out += pad + "  [" + (type ? type->name : std::string("component")) + (c->enabled() ? "" : ", disabled") + "]";
        if (type)
            for (const FieldInfo& f : type->fields) out += " " + f.name + "=" + f.get(*c).describe();
        out += "\n";
    }
    // With depth 1 the object's children are written out with their fields, while grandchildren
    // appear only as a count, such as "(3 children)".
    if (depth <= 0) {
        if (object.childCount() > 0) out += pad + "  (" + std::to_string(object.childCount()) + " children)\n";
        return;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        out += pad + "  " + std::to_string(i) + ":\n";
        describeInto(*object.child(i), depth - 1, indent + 2, out);
    }
}

std::string describeObject(const GameObject& object, int depth) {
    std::string out = object.path() + "\n";
    describeInto(object, depth, 1, out);
    return out;
}

std::string describeStore(Engine& engine) {
    std::string out = "store:\n";
    for (const auto& [key, value] : engine.store().entries()) out += "  " + key + " = " + value + "\n";
    return out;
}

}  // namespace pd
