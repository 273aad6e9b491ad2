#include "app/game/CutsceneStaging.h"

#include <unordered_map>

namespace pd {

namespace {

using Pose = CutsceneStaging::Pose;

// By the home's stove, table and bed, the station's office chair and the
// crime scene's clues (the places the scene builders put them).
const std::unordered_map<std::string, CutsceneStaging> kStagings = {
    {"WakeUp", {{-10.6f, 0, -12.0f}, -90, Pose::Talk}},
    {"MakingBreakFast", {{-12.6f, 0, -4.0f}, -90, Pose::Cook}},
    {"EatingBreakFast", {{-8.4f, 0, -5.2f}, 180, Pose::Sit}},
    {"Level10Dinner", {{-8.4f, 0, -5.2f}, 180, Pose::Sit}},
    {"SitInOffice", {{-18.85f, 0, 119.7f}, -90, Pose::Sit}},
    {"Clue1", {{118.0f, 0, 122.9f}, 180, Pose::Crouch}},
    {"Clue2", {{127.0f, 0, 120.9f}, 180, Pose::Crouch}},
    {"TheifCaught", {{}, 0, Pose::Catch, true}},
};

}  // namespace

bool stagingOf(const std::string& cutscene, CutsceneStaging& out) {
    auto it = kStagings.find(cutscene);
    if (it == kStagings.end()) return false;
    out = it->second;
    return true;
}

bool isCarCutscene(const std::string& cutscene) {
    return cutscene.rfind("EnterCar", 0) == 0 || cutscene.rfind("ExitCar", 0) == 0 || cutscene == "Level3Arrest" ||
           cutscene == "Level4Ending" || cutscene == "Level9Ending" || cutscene == "Level4Starting" ||
           cutscene == "Level9Starting";
}

}  // namespace pd
