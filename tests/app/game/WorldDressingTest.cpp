// What the dressing turns scene objects into, by name: a place's model only
// where the place is, not wherever something shares its name.

#include <gtest/gtest.h>

#include <vector>

#include "app/game/WorldDressing.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/timeline/TimelineAsset.h"

namespace pd {
namespace {

std::size_t partsFor(WorldDressing& dressing, GameObject& object) {
    std::vector<art::Part> parts;
    dressing.begin({1.0, 1.0f / 60.0f, false, false, {}});
    WorldDressing::Inherited inherited;
    dressing.dress(object, Mat4{}, inherited, parts);
    dressing.finish(parts);
    return parts.size();
}

// The clues' cutscenes are named "Clue1" and "Clue2" like the clues and
// stand at the town's origin, by the home's driveway.
TEST(WorldDressing, ACutsceneNamedAfterAClueIsNoClue) {
    Engine engine;
    WorldDressing dressing;
    for (const char* name : {"Clue1", "Clue2"}) {
        GameObject& place = engine.createObject(name);
        EXPECT_GT(partsFor(dressing, place), 3u) << name;
        GameObject& cutscene = engine.createObject(name);
        cutscene.addComponent<TimelineAsset>();
        EXPECT_EQ(partsFor(dressing, cutscene), 0u) << name;
    }
}

}  // namespace
}  // namespace pd
