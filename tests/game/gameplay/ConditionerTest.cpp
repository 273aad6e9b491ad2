/*
 * Walks trigger zones in and out of the player's reach in a loaded level and checks what the
 * conditioner makes of them: which button shows, which collider it keeps in colObj, and which
 * cutscene starts. The manager's button handlers act on that kept collider, so a zone has to be
 * entered before a press means anything. The level number goes into the store before the load.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/ProgressStore.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/gameplay/Conditioner.h"
#include "game/gameplay/GameManager.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace pd {
namespace {

using testing::GameplayFixture;

// The Animator is there because leaving a door sets a bool on it; the inner-door case reads the
// same component to show that nothing was set.
GameObject& zone(Engine& engine, const std::string& name, const std::string& tag) {
    GameObject& o = engine.createObject(name);
    o.addComponent<BoxCollider>().isTrigger = true;
    o.setTag(tag);
    o.addComponent<Animator>();
    return o;
}

class ConditionerZones : public ::testing::Test {
protected:
    void SetUp() override {
        engine.store().setInt("CurentLevel", 6);
        f.load();
        gm = f.manager;
    }
    Engine engine;
    GameplayFixture f{engine};
    GameManager* gm = nullptr;
};

TEST_F(ConditionerZones, NameDecidesBeforeTag) {
    GameObject& taggedDoor = zone(engine, "Door", "Trigger");
    f.enter(taggedDoor);
    EXPECT_TRUE(gm->doorBtn->activeSelf());
    EXPECT_FALSE(gm->Actionbtn->activeSelf());
    EXPECT_EQ(&f.conditioner->colObj->gameObject(), &taggedDoor);

    // Leaving a door hides its button and closes it.
    f.exit(taggedDoor);
    EXPECT_FALSE(gm->doorBtn->activeSelf());
    EXPECT_TRUE(taggedDoor.getComponent<Animator>()->getBool("close"));
    EXPECT_FALSE(f.conditioner->colObj);

    GameObject& inner = zone(engine, "DoorInternal", "Untagged");
    f.enter(inner);
    EXPECT_TRUE(gm->doorBtn->activeSelf());
    f.exit(inner);
    EXPECT_FALSE(gm->doorBtn->activeSelf());
    EXPECT_TRUE(inner.getComponent<Animator>()->bools().empty()) << "an inner door's exit touches no animation";
}

// The button and the remembered zone can disagree: after the lamp the button is still up while
// colObj is empty, so ActionBtn_Fun finds no zone to act on.
TEST_F(ConditionerZones, BrushingThroughAnUntaggedColliderForgetsTheZone) {
    GameObject& task = zone(engine, "Clue1", "Trigger");
    GameObject& lamp = zone(engine, "Lamp", "Untagged");
    f.enter(task);
    EXPECT_TRUE(gm->Actionbtn->activeSelf());
    f.enter(lamp);
    f.exit(lamp);
    EXPECT_TRUE(gm->Actionbtn->activeSelf()) << "the button stays";
    EXPECT_FALSE(f.conditioner->colObj);
    // Stopping the director clears the cutscene name, so whatever plays next must come from the
    // press.
    f.director->stop();
    gm->ActionBtn_Fun();
    EXPECT_EQ(f.playing(), "") << "a press does nothing until the zone is entered again";
    f.enter(task);
    gm->ActionBtn_Fun();
    EXPECT_EQ(f.playing(), "Clue1");
}

TEST_F(ConditionerZones, CutsceneZonesStartOnEveryEntry) {
    GameObject& reach = zone(engine, "Reach", "Trigger");
    GameObject& restaurant = zone(engine, "ReachLvl8", "Trigger");
    f.enter(reach);
    EXPECT_EQ(f.playing(), "TheifRunAway");
    EXPECT_FALSE(gm->Actionbtn->activeSelf()) << "a cutscene zone shows no action button";
    f.exit(reach);
    f.seconds(1);
    f.enter(reach);
    EXPECT_EQ(f.playing(), "TheifRunAway");
    // Without a restart the clip would stand near 1 s here, because a second has passed since the
    // first entry.
    EXPECT_LT(f.director->time(), 0.01) << "started again";
    f.enter(restaurant);
    EXPECT_EQ(f.playing(), "EnterPizzaRestaurant");
}

TEST_F(ConditionerZones, GameOverFunFailsTheLevel) {
    f.conditioner->GameOverFun();
    EXPECT_TRUE(gm->GameFailedPanel->activeSelf());
}

}  // namespace
}  // namespace pd
