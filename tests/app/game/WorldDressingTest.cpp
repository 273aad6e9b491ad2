// What the dressing turns scene objects into, by name: a place's model only
// where the place is, not wherever something shares its name.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/game/WorldDressing.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/animation/Animator.h"
#include "engine/services/vehicle/CarController.h"
#include "engine/timeline/TimelineAsset.h"

namespace pd {
namespace {

std::vector<art::Part> partsOf(WorldDressing& dressing, GameObject& object) {
    std::vector<art::Part> parts;
    dressing.begin({1.0, 1.0f / 60.0f, false, false, {}});
    WorldDressing::Inherited inherited;
    dressing.dress(object, Mat4{}, inherited, parts);
    dressing.finish(parts);
    return parts;
}

std::size_t partsFor(WorldDressing& dressing, GameObject& object) { return partsOf(dressing, object).size(); }

// The lowest point of a part's box.
float bottomOf(const art::Part& p) {
    const float* m = p.model.m;
    return m[13] - 0.5f * (std::fabs(m[1]) + std::fabs(m[5]) + std::fabs(m[9]));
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

// People drawn in one frame in which `objects` are dressed, in that order.
int peopleDrawn(WorldDressing& dressing, std::initializer_list<GameObject*> objects, double time) {
    std::vector<art::Part> parts;
    dressing.begin({time, 1.0f / 60.0f, false, false, {}});
    for (GameObject* object : objects) {
        WorldDressing::Inherited inherited;
        dressing.dress(*object, Mat4{}, inherited, parts);
    }
    dressing.finish(parts);
    return dressing.counts().people;
}

// Rooms' floors and pavements stand 8 to 10 cm over the ground the rules
// walk on: what lies on them (the clues, the box of bulbs, the tree) is
// drawn on top, not sunk in them.
TEST(WorldDressing, ThingsOnTheFloorLieOnItsTop) {
    Engine engine;
    WorldDressing dressing;
    for (const char* name : {"Clue1", "Clue2", "Bulbs", "ChristmasTree", "Customize"}) {
        GameObject& place = engine.createObject(name);
        std::vector<art::Part> parts = partsOf(dressing, place);
        ASSERT_FALSE(parts.empty()) << name;
        float lowest = 1e9f;
        for (const art::Part& p : parts) lowest = std::min(lowest, bottomOf(p));
        EXPECT_GT(lowest, 0.08f) << name << " sinks into the floor";
    }
}

// A mission's stop takes the wheel from the player and plays a cutscene
// while his own figure is away: he is still the one in the driver's seat.
TEST(WorldDressing, TheOfficerStaysAtTheWheelUntilHeGetsOut) {
    Engine engine;
    GameObject& car = engine.createObject("police car");
    auto& controls = car.addComponent<CarController>();
    GameObject& officer = engine.createObject("Policemann");
    officer.addComponent<Animator>();
    WorldDressing dressing;
    EXPECT_EQ(peopleDrawn(dressing, {&car}, 0.0), 0) << "a parked car is empty";
    controls.canControl = true;
    EXPECT_EQ(peopleDrawn(dressing, {&car}, 0.1), 1);
    controls.canControl = false;  // stopped at the mission's end
    EXPECT_EQ(peopleDrawn(dressing, {&car}, 0.2), 1);
    // Out of the car (his own figure is drawn by his model, not counted
    // here): from the next frame on the seat is empty.
    peopleDrawn(dressing, {&car, &officer}, 0.3);
    EXPECT_EQ(peopleDrawn(dressing, {&car, &officer}, 0.4), 0);
    EXPECT_EQ(peopleDrawn(dressing, {&car}, 0.5), 0) << "he left it parked";
}

// Where the player walks in winter the ground shows drifts of snow, not a
// flat white; indoors at home he walks on planks.
TEST(WorldDressing, WinterGroundUnderfootIsSnowAndTheHomeFloorPlanks) {
    Engine engine;
    WorldDressing dressing;
    const struct Case { const char* name; art::Surface winter, summer; } cases[] = {
        {"WinterGround", art::Surface::Snow, art::Surface::Snow},
        {"Pavement", art::Surface::Snow, art::Surface::Paving},
        {"Lawn", art::Surface::Snow, art::Surface::Grass},
    };
    for (const Case& c : cases) {
        GameObject& ground = engine.createObject(c.name);
        for (bool winter : {true, false}) {
            if (!winter && std::string(c.name) == "WinterGround") continue;  // not shown in summer
            dressing.begin({1.0, 1.0f / 60.0f, winter, false, {}});
            Color colour = Color::white();
            EXPECT_EQ(dressing.surfaceOf(ground, colour), winter ? c.winter : c.summer) << c.name << (winter ? " in winter" : " in summer");
        }
    }
    GameObject& home = engine.createObject("Home");
    const std::vector<art::Part> parts = partsOf(dressing, home);
    const art::Part* floor = nullptr;
    for (const art::Part& p : parts)
        if (!floor || std::fabs(p.model.m[0] * p.model.m[10]) > std::fabs(floor->model.m[0] * floor->model.m[10])) floor = &p;
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->surface, art::Surface::Wood) << "the widest part of the home, its floor, shows planks";
}

// Leaving the police station, the view from inside looks out through the
// door under the sign: the sign turns see-through rather than hide the
// officer, and stands solid when it is not in the way.
TEST(WorldDressing, TheSignOverTheStationDoorFadesWhenItHidesTheOfficer) {
    Engine engine;
    GameObject& station = engine.createObject("PoliceStation");
    GameObject& officer = engine.createObject("Policemann");
    officer.addComponent<Animator>();
    const Vec3 stationAt{-14, 0, 120};
    const Vec3 signAt = stationAt + Vec3{8.3f, 3.4f, 0};
    auto signAlpha = [&](Vec3 officerLocal, Vec3 eyeLocal) {
        WorldDressing dressing;
        float alpha = -1;
        for (double time : {1.0, 1.1}) {  // the second frame knows where he stood in the first
            std::vector<art::Part> parts;
            dressing.begin({time, 1.0f / 60.0f, false, false, stationAt + eyeLocal});
            WorldDressing::Inherited a, b;
            dressing.dress(officer, Mat4::translation(stationAt + officerLocal), a, parts);
            dressing.dress(station, Mat4::translation(stationAt), b, parts);
            dressing.finish(parts);
            alpha = -1;
            for (const art::Part& p : parts) {
                const Vec3 c{p.model.m[12], p.model.m[13], p.model.m[14]};
                if (std::fabs(c.x - signAt.x) < 0.2f && std::fabs(c.y - signAt.y) < 0.2f && std::fabs(c.z - signAt.z) < 0.2f)
                    alpha = std::max(alpha, p.color.a);
            }
        }
        return alpha;
    };
    const float behindTheSign = signAlpha({12, 0, 0}, {3, 6, 0});
    EXPECT_GT(behindTheSign, 0.0f) << "the sign is still drawn";
    EXPECT_LE(behindTheSign, 0.3f) << "out through the door, under the sign";
    EXPECT_FLOAT_EQ(signAlpha({12, 0, 6}, {3, 6, 6}), 1.0f) << "beside the door the sign is in nobody's way";
    EXPECT_FLOAT_EQ(signAlpha({2, 0, 0}, {11, 6, 0}), 1.0f) << "walking in, the view passes over it";
}

}  // namespace
}  // namespace pd
