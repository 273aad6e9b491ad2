#pragma once
// Marks an interface box as the level's minimap: the window draws the
// streets under `roads` around the player, the cars and the next task
// place inside the box, turned so that the player's heading points up.
// It shows only while the player's own camera draws, not in cutscenes.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace pd {

class MapView : public Component {
public:
    Ref<GameObject> roads;         // parent of the road planes
    float metresAcross = 130.0f;   // how much of the town the box shows
};

}  // namespace pd
