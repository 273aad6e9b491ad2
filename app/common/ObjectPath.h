#pragma once
// Names objects the way scenario files do:
//   /Root/Child/Grandchild          object names from a scene root
//   Class.field  or  Class.field[i] the object a live component's field refers to
// either form followed by /N (child index) or /Name (first child so named).

#include <string>
#include <string_view>

namespace pd {

class Component;
class Engine;
class GameObject;
struct TypeInfo;

struct PathResult {
    GameObject* object = nullptr;
    std::string error;  // why nothing was found
};

PathResult resolveObjectPath(Engine& engine, std::string_view path);

// The first live component of a registered class, in hierarchy order over
// the loaded scene and then the persistent scene.
Component* findLiveComponent(Engine& engine, const TypeInfo& type);

// The text an object shows: its Text, its input field, or its label child.
bool shownText(GameObject& object, std::string& out);

}  // namespace pd
