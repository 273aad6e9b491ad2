/*
 * Climbs from the object to its root collecting sibling indices, appends the scene's rank, then
 * reverses the list so the outermost position comes first.
 */
#include "engine/core/HierarchyPlace.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace pd {

bool hierarchyPlace(const GameObject& object, std::vector<int>& place) {
    place.clear();
    const GameObject* o = &object;
    for (; o->parent(); o = o->parent()) place.push_back(static_cast<int>(o->siblingIndex()));
    Scene* scene = o->scene();
    if (!scene) return false;
    place.push_back(static_cast<int>(o->siblingIndex()));
    SceneManager& scenes = Engine::current().scenes();
    if (scene == scenes.activeScene()) place.push_back(0);
    else if (scene == &scenes.persistentScene()) place.push_back(1);
    else return false;
    // Index 2 under root 3 in the active scene was pushed as 2, 3, 0 and becomes 0, 3, 2.
    std::reverse(place.begin(), place.end());
    return true;
}

}  // namespace pd
