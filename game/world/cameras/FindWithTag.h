#pragma once
// The first active object carrying a tag, searching the loaded scene and
// then the persistent one in hierarchy order. Inactive objects do not count,
// so a rig whose player was switched off finds the next live one.

#include <string_view>

namespace pd {

class GameObject;

GameObject* findActiveObjectWithTag(std::string_view tag);

}  // namespace pd
