#pragma once
// How the ad components find the promotion objects they switch: by exact
// name at the moment of use ("Ban(Clone)", "2", "IH_Complete"), as the
// scenes and templates name them.

#include <string>
#include <string_view>

namespace pd {

class Canvas;
class GameObject;

namespace adscene {

// The first object of that name that is active in the hierarchy, in
// hierarchy order over the persistent scene, then the loaded scene: the
// long-lived promotion objects are the ones that count, and a same-named
// newcomer in the loaded scene is a copy about to remove itself. Null when
// there is none: callers then skip their step.
GameObject* find(std::string_view name);
// Child `index` of the named object, or null.
GameObject* childOf(std::string_view name, std::size_t index);
// Switches a child of the named object; nothing when either is missing.
void setChildActive(std::string_view name, std::size_t index, bool active);
// The first active, enabled canvas, in the same order.
Canvas* anyCanvas();
// Moves `child` to position `index` among its siblings (the end when the
// index is past it); the siblings keep their order around it.
void placeAtSiblingIndex(GameObject& child, std::size_t index);
int activeBuildIndex();
std::string activeSceneName();
// Integer values of the progress store.
int flag(std::string_view key);
void setFlag(std::string_view key, int value);

}  // namespace adscene
}  // namespace pd
