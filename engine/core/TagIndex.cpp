/*
 * Keeps one object list per tag, so a search looks only at objects carrying that tag. remove must
 * be given the tag the object was added under, since it searches no other list.
 */
#include "engine/core/TagIndex.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/HierarchyPlace.h"

namespace pd {

namespace {

// One destroyed or switched-off ancestor is enough to rule the object out.
bool switchedOn(const GameObject& object) {
    for (const GameObject* o = &object; o; o = o->parent())
        if (o->isDestroyed() || !o->activeSelf()) return false;
    return true;
}

}  // namespace

void TagIndex::add(GameObject& object, std::string_view tag) {
    if (!indexed(tag)) return;
    for (auto& [name, objects] : byTag_)
        if (name == tag) {
            objects.push_back(&object);
            return;
        }
    byTag_.emplace_back(std::string(tag), std::vector<GameObject*>{&object});
}

void TagIndex::remove(GameObject& object, std::string_view tag) {
    if (!indexed(tag)) return;
    for (auto& [name, objects] : byTag_)
        if (name == tag) {
            // An emptied list stays under its name for the next add.
            std::erase(objects, &object);
            return;
        }
}

GameObject* TagIndex::firstActive(std::string_view tag) const {
    const std::vector<GameObject*>* objects = nullptr;
    for (const auto& [name, list] : byTag_)
        if (name == tag) objects = &list;
    if (!objects) return nullptr;
    GameObject* best = nullptr;
    std::vector<int> bestPlace, place;
    for (GameObject* o : *objects) {
        if (!switchedOn(*o) || !hierarchyPlace(*o, place)) continue;
        // Lists are in order of adding, so the places decide. Vectors compare element by element:
        // {0} comes before {0, 2}, which comes before {1}.
        if (!best || place < bestPlace) {
            best = o;
            bestPlace.swap(place);
        }
    }
    return best;
}

}  // namespace pd
