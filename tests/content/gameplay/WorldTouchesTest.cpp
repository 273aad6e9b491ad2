// The town's small components at work in the real level scene: the city
// switched on at start, the crime scene's lights, the checkpoint sign, the
// station's security camera and the thief's arrow and trail, and the light
// zone's edge, which takes no press from the officer.

#include <algorithm>
#include <functional>
#include <optional>

#include "engine/audio/Audio.h"
#include "engine/core/Reflection.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/services/indicator/OffScreenIndicator.h"
#include "engine/ui/Button.h"
#include "game/gameplay/GameManager.h"
#include "game/world/misc/IndicatorController.h"
#include "game/world/cutscenes/Cutscene.h"
#include "game/world/misc/Trail.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace pd {
namespace {

// Plays whole levels and checks how small scene components react when the officer or a car is put
// somewhere. A test calls play to store the mode and level, load the scene and fetch the manager,
// then uses moveTo to place an object and let the scene respond, and reads active flags, colours
// or transforms. Calling play again within a test loads the level afresh, so the loops start each
// case from a clean scene. The first test loads the scene by hand, because play would already have
// run past the moment it looks at.
class WorldTouchesTest : public testing::ScreenTest {
protected:
    void play(int level, const char* mode) {
        store.setString("Mode", mode);
        store.setInt("CurentLevel", level);
        store.setInt("UnlockedLevel", level);
        open("GamePlayMain");
        run(6);  // the opening cutscene, if any
        manager = GameManager::instance.get();
        ASSERT_NE(manager, nullptr);
    }
    void moveTo(GameObject& o, Vec3 at) {
        o.transform().setPosition(at);
        // The position is set outright, with no walk between; the steps give the scene time to
        // notice the new place before the caller checks anything.
        step(3);
    }
    // Finds the indicator entry that points at this very object, compared by address. An empty
    // result means no arrow at all, which a style number of 0 could not express.
    std::optional<int> arrowStyle(const GameObject& target) {
        for (const auto& entry : manager->Indicator->getComponent<OffScreenIndicator>()->entries())
            if (entry.target.get() == &target) return entry.style;
        return std::nullopt;
    }
    GameManager* manager = nullptr;
};

TEST_F(WorldTouchesTest, TheCityIsBuiltSwitchedOffAndSwitchedOnAsTheLevelStarts) {
    ASSERT_TRUE(engine.scenes().loadScene("GamePlayMain"));
    // Completes the scene load without stepping a frame, so the next check sees the city as it was
    // built, before start-up code has touched it.
    engine.scenes().endOfFrame();
    EXPECT_FALSE(at("/Env/CityBlocks").activeSelf()) << "built off";
    step();
    EXPECT_TRUE(at("/Env/CityBlocks").activeInHierarchy()) << "on from the first frame";
}

TEST_F(WorldTouchesTest, TheCrimeSceneHouseIsLitWhileTheOfficerIsInside) {
    play(4, "Summer");
    GameObject& glow = at("/Env/CrimeSceneHouse/CeilingLamp/Glow");
    const Vec3 inside = at("/Env/CrimeSceneHouse/HouseInside").transform().position();
    EXPECT_FALSE(glow.activeSelf());
    moveTo(*manager->Player, inside + Vec3(-2, 0, -3));  // between the clues
    EXPECT_TRUE(glow.activeSelf());
    moveTo(*manager->Player, inside + Vec3(-15, 0, -10));
    EXPECT_FALSE(glow.activeSelf());
}

TEST_F(WorldTouchesTest, TheCheckpointSignLightsForCarsAndTheOfficerAndGoesOutBehindThemOnlyInWinter) {
    struct Case { const char* mode; bool player; bool litAfterLeaving; };
    // The mode alone decides the outcome after leaving: Winter puts the sign out and Summer leaves
    // it lit, the same for a car as for the officer on foot.
    for (const Case& c : {Case{"Winter", false, false}, Case{"Summer", false, true}, Case{"Winter", true, false},
                          Case{"Summer", true, true}}) {
        SCOPED_TRACE(std::string(c.mode) + (c.player ? " on foot" : " by car"));
        play(1, c.mode);
        GameObject& passer = c.player ? *manager->Player : *manager->car1;
        GameObject& sign = at("/Env/CheckpointGantry/Sign/Glow");
        const Vec3 under = at("/Env/CheckpointGantry").transform().position() + Vec3(5, 0, 0);  // the northbound lane
        EXPECT_FALSE(sign.activeSelf());
        moveTo(passer, under);
        EXPECT_TRUE(sign.activeSelf());
        // Sixteen units further along z, with x unchanged, so the passer leaves by driving or
        // walking on and not by stepping sideways.
        moveTo(passer, under + Vec3(0, 0, 16));
        EXPECT_EQ(sign.activeSelf(), c.litAfterLeaving);
    }
}

TEST_F(WorldTouchesTest, TheStationSecurityCameraHangsUpsideDownAndFollowsTheOfficer) {
    play(1, "Winter");
    GameObject& camera = at("/Env/PoliceStation/SecurityCameraMount/SecurityCamera");
    // Two spots 18 units apart along z, so a camera with a fixed aim could not satisfy both.
    for (Vec3 spot : {Vec3(-2, 0, 112), Vec3(2, 0, 130)}) {
        moveTo(*manager->Player, spot);
        Vec3 toOfficer = (manager->Player->transform().position() - camera.transform().position()).normalized();
        // Both vectors have length one, so the dot product is the cosine of the angle between
        // them; 0.999 allows about 2.6 degrees of error.
        EXPECT_GT(dot(camera.transform().forward(), toOfficer), 0.999f);
        EXPECT_LT(camera.transform().up().y, 0.0f) << "hung from the eaves";
    }
}

TEST_F(WorldTouchesTest, TheThiefsArrowAndTrailShowWithHisAreaAndTheTrailRunsAsALightUntilHeFlees) {
    play(6, "Summer");
    GameObject& thief = at("/Levels/Level7/ThiefArea/Thief");
    EXPECT_FALSE(arrowStyle(thief)) << "no arrow before the park";

    // Into the car and to the park's car stop, which shows his area.
    moveTo(*manager->Player, at("GameManager.car1/CarEnter1").transform().position());
    ASSERT_TRUE(manager->Actionbtn->activeInHierarchy());
    manager->Actionbtn->getComponent<Button>()->press();
    run(2.2);
    moveTo(*manager->car1, at("/Levels/Level7/CarStop").transform().position());
    ASSERT_TRUE(at("/Levels/Level7/ThiefArea").activeInHierarchy());
    EXPECT_EQ(arrowStyle(thief), static_cast<int>(IndicatorType::Other)) << "a suspect's arrow";

    GameObject& trail = at("/Levels/Level7/ThiefArea/ThiefTrail");
    auto* lights = trail.getComponent<Trail>();
    ASSERT_NE(lights, nullptr);
    // Reads the colour of one light by its child index. Within this test the name hides the vector
    // dot product used elsewhere.
    auto dot = [&](int i) { return trail.child(static_cast<std::size_t>(i))->getComponent<SpriteRenderer>()->color; };
    // The expected colours come from the component itself, so the checks hold whatever colours the
    // scene gives the trail.
    const Color lit = lights->MainColor, dim = lights->Alpha;
    EXPECT_EQ(dot(0), dim) << "the dark band starts at once";
    EXPECT_EQ(dot(19), lit);
    // Long enough for the band to leave light 0 and cover light 8, yet too short for it to reach
    // light 19; a change to the band's speed or width upsets these three checks.
    run(4.0);
    EXPECT_EQ(dot(0), lit) << "lit again behind the band";
    EXPECT_EQ(dot(8), dim);
    EXPECT_EQ(dot(19), lit) << "ahead of the band";

    // He runs from where the trail leads: the trail goes out.
    manager->playCutscene(Cutscene::TheifRunAway);
    run(0.2);
    // Checks the trail's own flag, since activeInHierarchy would also be false if just its parent
    // area were switched off.
    EXPECT_FALSE(trail.activeSelf()) << "no light leading to where he stood";
}

// A car parked across the edge of the house's light zone: stepping over
// that edge while at the car's door costs no press, into the light or out.
TEST_F(WorldTouchesTest, AStepOverTheHouseLightsEdgeLosesNoPress) {
    for (bool intoTheLight : {true, false}) {
        SCOPED_TRACE(intoTheLight ? "stepping into the light" : "stepping out of it");
        play(4, "Summer");
        GameObject& light = at("/Env/CrimeSceneHouse/HouseInside");
        const BoxCollider& room = *light.getComponent<BoxCollider>();
        // The zone's far side along z: object position plus box centre plus half the depth. A zone
        // at 50 with centre 1 and depth 8 would end at 55. This takes the zone as unrotated and
        // unscaled.
        const float northEdge = light.transform().position().z + room.center.get().z + room.size.get().z / 2;
        GameObject& car = *manager->car1;
        GameObject& door = *car.findChild("CarEnter1");
        // The rotation is reset first, because the door's offset from the car is measured in world
        // space just below and turns with the car.
        car.transform().localRotation = Quat();
        const Vec3 doorAt(light.transform().position().x, 0, northEdge);
        // Subtracting the door's offset from the car puts the door, not the car's middle, on the
        // edge. If the door sits at -1 on x from the car, the car goes to +1 from the edge point.
        moveTo(car, doorAt - (door.transform().position() - car.transform().position()));
        const Vec3 inside = doorAt + Vec3(0, 0, -0.8f), outside = doorAt + Vec3(0, 0, 0.9f);

        // The first move brings the officer to the door on the starting side; the second crosses
        // the edge, so the zone's enter or leave is the latest event before the press.
        moveTo(*manager->Player, intoTheLight ? outside : inside);
        moveTo(*manager->Player, intoTheLight ? inside : outside);
        ASSERT_TRUE(manager->Actionbtn->activeInHierarchy());
        manager->Actionbtn->getComponent<Button>()->press();
        // Read straight after the press, before time runs on and the officer gets into the car.
        EXPECT_EQ(manager->col.get(), &door) << "the press went to the car";
        run(2.2);
        EXPECT_TRUE(manager->car_controls->activeInHierarchy()) << "and the officer drives";
    }
}

// The walk animation calls Step by name, as its animation event does.
TEST_F(WorldTouchesTest, TheOfficersWalkAnimationSoundsHisSteps) {
    play(1, "Summer");
    Component* steps = nullptr;
    // Looks the component up by its reflected type name, skipping components that carry no type
    // information.
    for (const auto& c : manager->Player->components())
        if (c->typeInfo() && c->typeInfo()->name == "FootSteps") steps = c.get();
    ASSERT_NE(steps, nullptr);
    const std::size_t before = engine.audio().played().size();
    // No time passes between the two calls, so a sound limited to one per frame or per interval
    // would fail the count below.
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(steps->typeInfo()->method("Step", 0)->call(steps, {}));
    ASSERT_EQ(engine.audio().played().size(), before + 2) << "two quick steps, two sounds";
    EXPECT_NE(engine.audio().played().back().clip.find("Step"), std::string::npos);
}

// With the wardrobe open, the arrow keys pan its camera sideways; it eases
// in and stops again when the key is let go.
TEST_F(WorldTouchesTest, TheWardrobeCameraPansSidewaysWithTheArrowKeys) {
    play(1, "Winter");
    GameObject& rig = at("/Env/Home/Customize/WardrobeCameraRig");
    rig.setActive(true);  // as opening the wardrobe does
    GameObject& lens = *rig.child(0);
    const Vec3 start = lens.transform().position();
    engine.input().setKey("Left", true);
    run(1.0);
    engine.input().setKey("Left", false);
    const Vec3 panned = lens.transform().position();
    EXPECT_GT(panned.x - start.x, 0.3f) << "left arrow: the view moves right along the mirror";
    EXPECT_NEAR(panned.y, start.y, 1e-4f);
    EXPECT_NEAR(panned.z, start.z, 1e-4f);
    // The first second lets the easing die away; only the half second after it is measured for
    // movement.
    run(1.0);
    const Vec3 settled = lens.transform().position();
    run(0.5);
    EXPECT_LT((lens.transform().position() - settled).length(), 1e-4f) << "still once the key is up";
}

}  // namespace
}  // namespace pd
