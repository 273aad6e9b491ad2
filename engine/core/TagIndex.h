#pragma once
// Objects by tag, for finding one without walking the scenes. Every object
// whose tag is not the default "Untagged" is listed under it; setting a tag
// moves the object, and freeing it takes it out.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pd {

class GameObject;

class TagIndex {
public:
    void add(GameObject& object, std::string_view tag);
    void remove(GameObject& object, std::string_view tag);
    // The first object with `tag`, in hierarchy order, that is not destroyed
    // and is switched on along with every parent, in the loaded or the
    // persistent scene; null if none.
    GameObject* firstActive(std::string_view tag) const;

    static bool indexed(std::string_view tag) { return tag != "Untagged"; }

private:
    std::vector<std::pair<std::string, std::vector<GameObject*>>> byTag_;
};

}  // namespace pd
