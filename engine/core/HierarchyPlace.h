#pragma once
// Where an object stands in a depth-first walk of the scenes (the loaded
// scene, then the persistent one): its scene's place in that order, then
// its root's and each ancestor's index among their siblings. Places compare
// as vectors, so sorting by them gives the order a walk would find things in.

#include <vector>

namespace pd {

class GameObject;

// False (and `place` unspecified) for an object in neither scene.
bool hierarchyPlace(const GameObject& object, std::vector<int>& place);

}  // namespace pd
