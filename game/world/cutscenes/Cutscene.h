#pragma once
// The cutscenes of the game, in catalogue order: a value is the index of its
// asset in TimelineManager's list. Level names count from 1 (Level4Starting
// opens level index 3).

#include <cstdint>

namespace pd {

enum class Cutscene : std::int32_t {
    EnterCar1 = 0,
    ExitCar1 = 1,
    WakeUp = 2,
    SitInOffice = 3,
    Level3Starting = 4,
    Level3Arrest = 5,
    Level4Starting = 6,
    Level4Ending = 7,
    Clue1 = 8,
    Clue2 = 9,
    TheifSpotted = 10,
    TheifRunAway = 11,
    TheifLoose = 12,
    TheifCaught = 13,
    EnterPizzaRestaurant = 14,
    EnterCar2 = 15,
    ExitCar2 = 16,
    Level9Starting = 17,
    Level9Ending = 18,
    Level10Dinner = 19,
    MakingBreakFast = 20,
    EatingBreakFast = 21,
};

inline constexpr int kCutsceneCount = 22;

// The enumerator's name ("WakeUp"), or "" for a value outside the list.
const char* cutsceneName(Cutscene cutscene);

}  // namespace pd
