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
// hierarchy order over the loaded scene, then the persistent scene. Null
// when there is none: callers then skip their step.
GameObject* find(std::string_view name);
// Child `index` of the named object, or null.
GameObject* childOf(std::string_view name, std::size_t index);
// Switches a child of the named object; nothing when either is missing.
void setChildActive(std::string_view name, std::size_t index, bool active);
// The first active, enabled canvas, in the same order.
Canvas* anyCanvas();
int activeBuildIndex();
std::string activeSceneName();
// Integer values of the progress store.
int flag(std::string_view key);
void setFlag(std::string_view key, int value);

}  // namespace adscene
}  // namespace pd
