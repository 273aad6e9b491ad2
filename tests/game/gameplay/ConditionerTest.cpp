/*
 * Moves the player in and out of trigger zones and checks two things that have to agree: the place
 * held in the conditioner's colObj, and the button the game manager shows for it, since a press
 * acts on that place. A door's name brings up the door button, a task tagged "Trigger" brings up
 * the action button, some named zones start a cutscene at once, and other untagged zones change
 * nothing. Most tests enter and leave through the fixture's calls; the overlap test moves the
 * player under physics instead.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/store/ProgressStore.h"
#include "engine/timeline/PlayableDirector.h"
#include "game/gameplay/Conditioner.h"
#include "game/gameplay/GameManager.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace pd {
namespace {

using testing::GameplayFixture;

// Builds a place with what the conditioner and manager look for: a trigger collider, a name, a
// tag, and an animator on which a door's "open" and "close" are set. The engine owns the object.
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
        // Stored before load(), so that the level is already chosen when the fixture loads. The
        // manager pointer is likewise taken after the load.
        engine.store().setInt("CurentLevel", 6);
        f.load();
        gm = f.manager;
    }
    // Declared before the fixture that holds a reference to it, so it is built first and destroyed
    // last.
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
    // The empty list shows that not even a false was written, which a check of "close" alone could
    // miss.
    EXPECT_TRUE(inner.getComponent<Animator>()->bools().empty()) << "an inner door's exit touches no animation";
}

// A light zone (untagged, like the crime scene house's) whose edge the
// player crosses while at a door or a task: the press still acts there.
TEST_F(ConditionerZones, CrossingALightZonesEdgeLosesNoPress) {
    struct Crossing { const char* name; bool startsInside, endsInside; };
    // Each row runs at a task and at a door, six runs in all. In "stepping in" the light is the
    // newest zone entered, and in "stepping out" it is the last one left; neither may replace or
    // clear the place in colObj.
    const Crossing crossings[] = {{"brushing through", false, false}, {"stepping in", false, true},
                                  {"stepping out", true, false}};
    for (const Crossing& c : crossings) {
        for (bool door : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (door ? " at a door" : " at a task"));
            GameObject& place = door ? zone(engine, "Door", "Untagged") : zone(engine, "Clue1", "Trigger");
            GameObject& light = zone(engine, "HouseInside", "Untagged");
            const Ref<GameObject>& button = door ? gm->doorBtn : gm->Actionbtn;
            if (c.startsInside) f.enter(light);
            f.enter(place);
            if (!c.startsInside) f.enter(light);
            if (!c.endsInside) f.exit(light);
            EXPECT_TRUE(button->activeSelf()) << "the button stays";
            ASSERT_TRUE(f.conditioner->colObj);
            EXPECT_EQ(&f.conditioner->colObj->gameObject(), &place);
            // Stops whatever was playing, so that the cutscene found after the press is the one
            // the press started.
            f.director->stop();
            if (door) {
                gm->Door_Fun();
                EXPECT_TRUE(place.getComponent<Animator>()->getBool("open"));
            } else {
                gm->ActionBtn_Fun();
                EXPECT_EQ(f.playing(), "Clue1");
            }
            f.exit(place);
            if (c.endsInside) f.exit(light);
            EXPECT_FALSE(f.conditioner->colObj) << "gone with the place";
        }
    }
}

// Overlapping places, walked through under real physics: stepping out of
// the newer one hands the press back to the one the player still stands in;
// leaving the older one first keeps the newer one's press.
TEST_F(ConditionerZones, LeavingOneOfTwoOverlappingPlacesKeepsTheOther) {
    f.director->stop();
    ASSERT_TRUE(f.player->activeInHierarchy());
    const Vec3 at = f.player->transform().position() + Vec3(0, 0, 40);
    auto place = [&](const char* name, const char* tag, Vec3 offset, Vec3 size) -> GameObject& {
        GameObject& o = zone(engine, name, tag);
        o.transform().setPosition(at + offset);
        o.getComponent<BoxCollider>()->size = size;
        return o;
    };
    // Along x the task reaches from -3 to 3 and the door from 1.5 to 3.5. So 2 is inside both,
    // -1.5 is in the task alone, and at 3.6 the player's centre is past both edges but its own
    // width still touches the door.
    GameObject& task = place("Clue1", "Trigger", {}, {6, 3, 6});
    GameObject& door = place("DoorInternal", "Untagged", {2.5f, 0, 0}, {2, 3, 2});
    auto walkTo = [&](Vec3 offset) {
        f.player->transform().setPosition(at + offset);
        // Setting the position only moves the player; the physics needs frames to notice which
        // zones it now overlaps and report the entries and exits.
        f.frames(3);
    };
    // Turns an empty colObj into null, so that being at no place can be compared like any other
    // answer.
    auto current = [&]() -> GameObject* {
        return f.conditioner->colObj ? &f.conditioner->colObj->gameObject() : nullptr;
    };
    walkTo({2, 0, 0});
    EXPECT_EQ(current(), &door) << "the newer place";
    EXPECT_TRUE(gm->doorBtn->activeSelf());

    walkTo({-1.5f, 0, 0});
    EXPECT_EQ(current(), &task) << "back to the task";
    EXPECT_FALSE(gm->doorBtn->activeSelf());
    EXPECT_TRUE(gm->Actionbtn->activeSelf()) << "the task's button again";

    walkTo({2, 0, 0});
    walkTo({3.6f, 0, 0});  // out of the task past its far edge
    EXPECT_EQ(current(), &door) << "leaving the older place keeps the door's press";
    EXPECT_TRUE(gm->doorBtn->activeSelf());
    EXPECT_FALSE(gm->Actionbtn->activeSelf());

    // A door opened (its place switched off) and shut again once the
    // player is away is no place to go back to.
    gm->Door_Fun();
    EXPECT_FALSE(gm->doorBtn->activeSelf());
    // The door's collider is off now, so although this spot lies inside both boxes the task is the
    // only place entered.
    walkTo({2, 0, 0});
    EXPECT_EQ(current(), &task);
    walkTo({-1.5f, 0, 0});
    // The player stands at -1.5, clear of the door, so switching its collider on brings no new
    // entry. If the door were still remembered as occupied, leaving the task for -10 would hand
    // the press back to it.
    door.getComponent<BoxCollider>()->setEnabled(true);
    walkTo({-10, 0, 0});
    EXPECT_EQ(current(), nullptr);
    EXPECT_FALSE(gm->doorBtn->activeSelf());
    EXPECT_FALSE(gm->Actionbtn->activeSelf());

    // Repeats the walk that hands the press back to the task, this time ending in a real press, to
    // show that colObj and the button lead to the right action.
    walkTo({2, 0, 0});
    walkTo({-1.5f, 0, 0});
    gm->ActionBtn_Fun();
    EXPECT_EQ(f.playing(), "Clue1") << "the press acts on the place handed back";
}

TEST_F(ConditionerZones, CutsceneZonesStartOnEveryEntry) {
    GameObject& reach = zone(engine, "Reach", "Trigger");
    GameObject& restaurant = zone(engine, "ReachLvl8", "Trigger");
    f.enter(reach);
    EXPECT_EQ(f.playing(), "TheifRunAway");
    EXPECT_FALSE(gm->Actionbtn->activeSelf()) << "a cutscene zone shows no action button";
    f.exit(reach);
    // Lets the cutscene move on by a second. A director time below 0.01 after the next entry then
    // means a restart, not the first run continuing.
    f.seconds(1);
    f.enter(reach);
    EXPECT_EQ(f.playing(), "TheifRunAway");
    EXPECT_LT(f.director->time(), 0.01) << "started again";
    // The player has not left the first zone, yet the new zone's cutscene takes over at once.
    f.enter(restaurant);
    EXPECT_EQ(f.playing(), "EnterPizzaRestaurant");
}

TEST_F(ConditionerZones, GameOverFunFailsTheLevel) {
    f.conditioner->GameOverFun();
    EXPECT_TRUE(gm->GameFailedPanel->activeSelf());
}

}  // namespace
}  // namespace pd
