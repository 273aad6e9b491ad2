/*
 * Drives a car into stop zones and checks how the drive ends: which cutscene or task follows, and
 * that the car is left standing. The car tells zones apart by the name of their object, so each
 * test makes a trigger with the name it needs and hands it straight to the car's onTriggerEnter.
 * Before that the level has to be loaded, the car boarded and given some speed, or the stop would
 * have nothing to change.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/ProgressStore.h"
#include "engine/physics/Rigidbody.h"
#include "engine/services/vehicle/CarController.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelLayout.h"
#include "game/world/cars/CarConditioner.h"
#include "game/world/cars/CarConditioner1.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace pd {
namespace {

using testing::GameplayFixture;

GameObject& stopZone(Engine& engine, const std::string& name) {
    GameObject& o = engine.createObject(name);
    o.addComponent<BoxCollider>().isTrigger = true;
    return o;
}

// Car 1 under way in the given level, ready to be stopped. Levels count from zero: level 2 here is
// the one whose closing zone is called Level3CarStop.
struct Driving {
    Engine engine;
    GameplayFixture f{engine};
    explicit Driving(int level) {
        engine.store().setInt("CurentLevel", level);
        f.load();
        f.seconds(3.1);
        f.car1->setActive(true);
        f.enter(*f.car1Enter);
        f.manager->ActionBtn_Fun();
        f.manager->car_controls->setActive(true);
        // A known starting state gives the later checks their meaning: the speed is not zero, no
        // cutscene plays, the brief holds a marker text and the task panel is down, so a
        // difference afterwards comes from the stop.
        f.car1->getComponent<Rigidbody>()->velocity = Vec3(0, 0, 8);
        f.director->stop();
        f.manager->MissionBrief->text = "before";
        f.taskPanelAnim->setBool("up", false);
    }
    // No frame is stepped here, so checks right after it see what the handler does within the
    // call.
    void arrive(GameObject& zone) {
        f.car1->getComponent<CarConditioner>()->onTriggerEnter(*zone.getComponent<BoxCollider>());
    }
    // The car is halted by a zeroed velocity while its body stays non-kinematic, so physics still
    // acts on it.
    void expectStopped() {
        EXPECT_FALSE(f.manager->car_controls->activeSelf());
        EXPECT_FALSE(f.car1Controller->canControl);
        EXPECT_FALSE(f.car1->getComponent<Rigidbody>()->isKinematic);
        EXPECT_FALSE(f.car1->child(0)->activeSelf());
        EXPECT_EQ(f.car1->getComponent<Rigidbody>()->velocity, Vec3::zero());
    }
};

TEST(CarConditioner, CarStopShowsTheExitAndTheLevelsTask) {
    // A null task means the brief keeps its marker text and the panel stays down.
    struct Case { int level; const char* task; };
    for (Case c : {Case{0, nullptr}, Case{1, "Go to your room!!"}, Case{2, nullptr}, Case{3, nullptr},
                   Case{4, nullptr}, Case{5, nullptr}, Case{6, "Go towards the park"},
                   Case{7, "Enter the Restaurant!!"}, Case{8, nullptr}, Case{9, "Go Inside!!"}}) {
        SCOPED_TRACE(c.level);
        Driving d(c.level);
        GameObject& stop = stopZone(d.engine, "CarStop");
        d.arrive(stop);
        d.expectStopped();
        EXPECT_TRUE(d.f.manager->CarExitBtn->activeSelf());
        EXPECT_EQ(d.f.missionBrief->text, c.task ? c.task : "before");
        EXPECT_EQ(d.f.taskPanelAnim->getBool("up"), c.task != nullptr);
        EXPECT_EQ(d.f.levelNodes[6]->child(layout::level::kThiefArea)->activeSelf(), c.level == 6)
            << "only the park stop shows the thief's area";
        EXPECT_EQ(d.f.playing(), "");

        // The zone outlives the call and goes off within 0.3 seconds, so the engine has to be
        // stepped before looking again.
        EXPECT_TRUE(stop.activeSelf());
        d.f.seconds(0.3);
        EXPECT_FALSE(stop.activeSelf()) << "the zone is used once";
        if (c.task) {
            d.f.seconds(7);
            EXPECT_FALSE(d.f.taskPanelAnim->getBool("up"));
            EXPECT_FALSE(d.f.manager->taskInfoUp);
        }
    }
}

TEST(CarConditioner, ClosingStopsPlayTheirCutsceneAndStopTheCar) {
    for (const char* name : {"Level3CarStop", "Level4CarStop"}) {
        SCOPED_TRACE(name);
        Driving d(std::string(name) == "Level3CarStop" ? 2 : 3);
        GameObject& stop = stopZone(d.engine, name);
        d.arrive(stop);
        EXPECT_EQ(d.f.playing(), std::string(name) == "Level3CarStop" ? "Level3Arrest" : "Level4Ending");
        d.expectStopped();
        // Unlike at a plain CarStop, no exit is offered here, because the closing cutscene takes
        // over.
        EXPECT_FALSE(d.f.manager->CarExitBtn->activeSelf());
        EXPECT_EQ(d.f.missionBrief->text, "before");
        d.f.seconds(0.3);
        EXPECT_FALSE(stop.activeSelf());
    }
}

TEST(CarConditioner, OtherObjectsAndTheSecondCarsZoneAreIgnored) {
    Driving d(1);
    GameObject& other = stopZone(d.engine, "CarStopLvl9");
    d.arrive(other);
    EXPECT_TRUE(d.f.car1Controller->canControl);
    EXPECT_TRUE(other.activeSelf());
}

TEST(CarConditioner1, LevelNineStopEndsTheDriveAtOnce) {
    Engine engine;
    engine.store().setInt("CurentLevel", 8);
    GameplayFixture f(engine);
    f.load();
    f.seconds(3.1);
    f.enter(*f.car2Enter);
    f.manager->ActionBtn_Fun();
    f.director->stop();  // in the car
    f.manager->car_controls->setActive(true);
    f.car2->getComponent<Rigidbody>()->velocity = Vec3(5, 0, 0);

    GameObject& elsewhere = stopZone(engine, "CarStop");
    f.car2->getComponent<CarConditioner1>()->onTriggerEnter(*elsewhere.getComponent<BoxCollider>());
    EXPECT_TRUE(f.car2Controller->canControl) << "car 2 answers only to its own zone";

    GameObject& stop = stopZone(engine, "CarStopLvl9");
    f.car2->getComponent<CarConditioner1>()->onTriggerEnter(*stop.getComponent<BoxCollider>());
    EXPECT_EQ(f.playing(), "Level9Ending");
    EXPECT_FALSE(f.manager->car_controls->activeSelf());
    EXPECT_FALSE(f.car2Controller->canControl);
    EXPECT_FALSE(f.car2->child(0)->activeSelf());
    EXPECT_EQ(f.car2->getComponent<Rigidbody>()->velocity, Vec3::zero());
    // Checked without stepping the engine: this zone goes off within the call, not after a delay
    // as car 1's zones do.
    EXPECT_FALSE(stop.activeSelf());
}

}  // namespace
}  // namespace pd
