// Everyone looks the same in a cutscene as in play: the cutscene camera may
// change how people stand (talking, cuffed), never what they wear. And the
// market's suspect is the next mission's prisoner, in the same clothes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "app/game/WorldDressing.h"
#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace pd {
namespace {

using Colours = std::vector<std::array<float, 3>>;

// The colours of the parts `object` is drawn with in one frame, shadows
// left out; `before` is drawn first in the same frame, and not counted.
Colours coloursOf(WorldDressing& dressing, GameObject& object, bool cutscene, double time, GameObject* before = nullptr,
                  const Mat4& beforeAt = {}) {
    std::vector<art::Part> parts;
    dressing.begin({time, 1.0f / 60.0f, true, cutscene, {0, 1.5f, 3}});
    WorldDressing::Inherited inherited;
    if (before) {
        dressing.dress(*before, beforeAt, inherited, parts);
        parts.clear();
    }
    WorldDressing::Inherited own;
    dressing.dress(object, Mat4{}, own, parts);
    dressing.finish(parts);
    Colours colours;
    for (const art::Part& p : parts)
        if (p.mesh != MeshKind::Disc) colours.push_back({p.color.r, p.color.g, p.color.b});
    std::sort(colours.begin(), colours.end());
    return colours;
}

TEST(CastLooks, TheThiefWearsTheSameInACutsceneAsInPlay) {
    Engine engine;
    GameObject& officer = engine.createObject("Policemann");
    officer.addComponent<Animator>();
    GameObject& thief = engine.createObject("Thief");
    thief.addComponent<Animator>();
    WorldDressing dressing;
    // The officer beside him: in a cutscene that is the catch, and he is cuffed.
    const Mat4 beside = Mat4::translation({0.8f, 0, 0});
    Colours inCutscene = coloursOf(dressing, thief, true, 2.0, &officer, beside);
    Colours inPlay = coloursOf(dressing, thief, false, 2.0 + 1.0 / 60.0, &officer, beside);
    ASSERT_GT(inPlay.size(), 20u);
    EXPECT_EQ(inCutscene, inPlay);
}

TEST(CastLooks, TheMarketSuspectIsThePrisonerOfTheNextMission) {
    Engine engine;
    GameObject& marketMission = engine.createObject("Level3");
    GameObject& prisoner = engine.createObject("Prisoner");
    WorldDressing dressing;
    Colours atTheMarket = coloursOf(dressing, marketMission, false, 1.0);
    Colours inTheCar = coloursOf(dressing, prisoner, false, 1.0);
    ASSERT_GT(inTheCar.size(), 20u);
    EXPECT_EQ(atTheMarket, inTheCar);
}

}  // namespace
}  // namespace pd
