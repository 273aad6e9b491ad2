/*
 * Maps a cutscene value to its name through a table indexed by that value.
 */
#include "game/world/cutscenes/Cutscene.h"

namespace pd {

const char* cutsceneName(Cutscene cutscene) {
    // The order must match the enum. A missing name would leave a null entry at the end, while an
    // extra one would not compile.
    static const char* const kNames[kCutsceneCount] = {
        "EnterCar1",       "ExitCar1",     "WakeUp",        "SitInOffice",   "Level3Starting",
        "Level3Arrest",    "Level4Starting", "Level4Ending", "Clue1",         "Clue2",
        "TheifSpotted",    "TheifRunAway", "TheifLoose",    "TheifCaught",   "EnterPizzaRestaurant",
        "EnterCar2",       "ExitCar2",     "Level9Starting", "Level9Ending", "Level10Dinner",
        "MakingBreakFast", "EatingBreakFast"};
    int index = static_cast<int>(cutscene);
    return index >= 0 && index < kCutsceneCount ? kNames[index] : "";
}

}  // namespace pd
