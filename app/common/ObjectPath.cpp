/*
 * Turns a scenario path into a live object and reads the text an object shows. resolveObjectPath()
 * first finds a starting object, either a scene root by name or the object held by a component's
 * field. walkSegments() then follows the rest of the path from there, the same way for both forms.
 * A failure leaves the object null and puts the reason in the result's error. The pointers belong
 * to the scene, so they are for immediate use, not for keeping.
 */
#include "app/common/ObjectPath.h"

#include <cctype>
#include <functional>
#include <typeindex>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace pd {

// An empty string is refused, so the number conversions that follow always get at least one digit.
// The cast is needed because isdigit is undefined for negative char values.
static bool allDigits(std::string_view s) {
    if (s.empty()) return false;
    for (char c : s)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

// Searches depth first, an object's own components before its children. The type must be exactly
// equal, so a component of a derived class is not found. Active state is not looked at, but
// destroyed objects are skipped together with everything below them.
static Component* findIn(GameObject& object, std::type_index type) {
    for (const auto& c : object.components())
        if (!c->isDestroyed() && std::type_index(typeid(*c)) == type) return c.get();
    for (const auto& child : object.children())
        if (!child->isDestroyed())
            if (Component* c = findIn(*child, type)) return c;
    return nullptr;
}

Component* findLiveComponent(Engine& engine, const TypeInfo& type) {
    for (Scene* scene : engine.scenes().searchOrder())
        for (const auto& root : scene->roots())
            if (!root->isDestroyed())
                if (Component* c = findIn(*root, type.type)) return c;
    return nullptr;
}

// Returns `start` itself when nothing is left to walk, which is how a path without child segments
// resolves.
static GameObject* walkSegments(GameObject* start, std::string_view rest, std::string& error) {
    GameObject* current = start;
    while (!rest.empty()) {
        auto slash = rest.find('/');
        std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // Doubled and trailing slashes are ignored, so "A//B/" walks the same way as "A/B".
        if (segment.empty()) continue;
        GameObject* next = nullptr;
        // A segment of digits is taken as a child index and not as a name, so "/Root/2" means the
        // child at index 2 even if another child is named "2".
        if (allDigits(segment)) {
            next = current->child(static_cast<std::size_t>(std::stoul(std::string(segment))));
        } else {
            next = current->findChild(segment);
        }
        if (!next || next->isDestroyed()) {
            error = "no child '" + std::string(segment) + "' under " + current->path();
            return nullptr;
        }
        current = next;
    }
    return current;
}

PathResult resolveObjectPath(Engine& engine, std::string_view path) {
    PathResult result;
    if (path.empty()) {
        result.error = "empty path";
        return result;
    }
    if (path.front() == '/') {
        std::string_view rest = path.substr(1);
        auto slash = rest.find('/');
        std::string_view rootName = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        // The first scene with a root of that name decides. If the walk fails below it, later
        // scenes are not tried.
        for (Scene* scene : engine.scenes().searchOrder())
            if (GameObject* root = scene->findRoot(rootName)) {
                result.object = walkSegments(root, rest, result.error);
                return result;
            }
        result.error = "no scene root named '" + std::string(rootName) + "'";
        return result;
    }
    // The slash is split off before the dot is looked for, so dots in child names do no harm.
    // "Hud.items[2]/Icon" gives head "Hud.items[2]" and rest "Icon", then class "Hud", field
    // "items" and index 2.
    auto slash = path.find('/');
    std::string_view head = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    auto dot = head.find('.');
    if (dot == std::string_view::npos) {
        result.error = "path '" + std::string(path) + "' is neither /Root/... nor Class.field";
        return result;
    }
    std::string className(head.substr(0, dot));
    std::string fieldName(head.substr(dot + 1));
    // -1 means that no index was written; allDigits() keeps a typed index from being negative.
    long index = -1;
    if (auto bracket = fieldName.find('['); bracket != std::string::npos) {
        auto close = fieldName.find(']', bracket);
        std::string number = fieldName.substr(bracket + 1, close == std::string::npos ? std::string::npos : close - bracket - 1);
        if (!allDigits(number)) {
            result.error = "bad index in '" + std::string(head) + "'";
            return result;
        }
        index = std::stol(number);
        fieldName = fieldName.substr(0, bracket);
    }
    const TypeInfo* type = Reflection::find(className);
    if (!type) {
        result.error = "no registered class '" + className + "'";
        return result;
    }
    const FieldInfo* field = type->field(fieldName);
    if (!field) {
        result.error = "class " + className + " has no field '" + fieldName + "'";
        return result;
    }
    Component* component = findLiveComponent(engine, *type);
    if (!component) {
        result.error = "no live " + className;
        return result;
    }
    Value value = field->get(*component);
    if (index >= 0) {
        // Only a list can be indexed, and a list of 3 accepts 0 to 2. A list field named without
        // an index fails the object check below.
        if (value.kind != Value::Kind::List || static_cast<std::size_t>(index) >= value.list.size()) {
            result.error = className + "." + fieldName + " has no element " + std::to_string(index);
            return result;
        }
        value = value.list[static_cast<std::size_t>(index)];
    }
    if (value.kind != Value::Kind::Object || !value.object) {
        result.error = std::string(head) + " refers to no object";
        return result;
    }
    result.object = walkSegments(value.object, rest, result.error);
    return result;
}

bool shownText(GameObject& object, std::string& out) {
    if (auto* t = object.getComponent<Text>()) {
        out = t->text;
        return true;
    }
    if (auto* f = object.getComponent<InputField>()) {
        out = f->text;
        return true;
    }
    // The child named "Text" is tried before the wider search, so a label wins over other texts
    // deeper in the object. `out` is left untouched when nothing is found.
    if (GameObject* label = object.findChild("Text"))
        if (auto* t = label->getComponent<Text>()) {
            out = t->text;
            return true;
        }
    if (auto* t = object.getComponentInChildren<Text>()) {
        out = t->text;
        return true;
    }
    return false;
}

}  // namespace pd
