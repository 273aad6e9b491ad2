#pragma once
// Where the officer is during a cutscene. The cutscene view hides the
// player's own figure, so the cutscenes draw their own officer: at the
// stove, at the table, at the office desk, by a clue, at the catch. Each
// cutscene's place and pose is one row of the table in the .cpp; a
// cutscene without a row keeps him where the player last stood.

#include <string>

#include "engine/math/Vec.h"

namespace pd {

struct CutsceneStaging {
    enum class Pose { Stand, Talk, Cook, Sit, Crouch, Catch };
    Vec3 at;              // feet, in the town's frame
    float heading = 0;    // degrees about the vertical, 0 along +Z
    Pose pose = Pose::Stand;
    bool byThief = false; // beside the thief wherever he stands, facing him
};

// False when the cutscene has no place of its own for the officer.
bool stagingOf(const std::string& cutscene, CutsceneStaging& out);
// The cutscenes in which the officer sits in a car: none is drawn on foot.
bool isCarCutscene(const std::string& cutscene);

}  // namespace pd
