/*
 * Checks what the manager's button handlers do to a loaded level: the action and door buttons,
 * leaving a car, the horn, the identity check, the task panel and the walking controls. Most tests
 * pick a level with start, move the player into a trigger zone and call the handler directly, then
 * read the result from the fixture's objects. The zone entered last is kept in the manager's col,
 * and the action depends on it, so entering must come before pressing. Time-based results are
 * checked just before and just after they are due.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/services/hudnav/HudNavigationElement.h"
#include "engine/services/hudnav/HudNavigationSystem.h"
#include "engine/services/vehicle/CarController.h"
#include "engine/store/ProgressStore.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Conditioner.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelLayout.h"
#include "game/world/cars/CarConditioner.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace pd {
namespace {

using testing::GameplayFixture;

// Makes a trigger zone that belongs to no level. Zones built here differ only in name, so in the
// action table a different outcome can come only from the name. The engine owns the object;
// callers hold just a reference.
GameObject& looseZone(Engine& engine, const std::string& name) {
    GameObject& zone = engine.createObject(name);
    zone.addComponent<BoxCollider>().isTrigger = true;
    zone.setTag("Trigger");
    return zone;
}

// The engine is declared before the fixture that takes a reference to it, so it is built first and
// destroyed last. gm stays null until start has run, which makes start the first call of a test
// that uses it.
class ContextActions : public ::testing::Test {
protected:
    void start(int level) {
        // The level has to be in the store before load, because the manager picks it up while
        // loading. The key must keep this spelling: with no value under it the game falls back to
        // level 0.
        engine.store().setInt("CurentLevel", level);
        f.load();
        gm = f.manager;
        f.seconds(3.1);  // let the opening cutscene end
    }
    // Calls the handler itself instead of touching the button, so a press works here even if the
    // button is hidden.
    void press(GameObject& zone) {
        f.enter(zone);
        gm->ActionBtn_Fun();
    }
    Engine engine;
    GameplayFixture f{engine};
    GameManager* gm = nullptr;
};

TEST_F(ContextActions, ActionTableRowByRow) {
    struct Row {
        const char* zone;
        const char* cutscene;
        bool zoneHidden;
        const char* task;  // null: the task text stays
    };
    // An empty cutscene means that nothing may be playing after the press. The last row has a name
    // with no action of its own: no cutscene starts, the zone stays and the text is kept, yet the
    // button still hides.
    const Row rows[] = {
        {"Dinner", "Level10Dinner", true, nullptr},
        {"OfficeRoom", "SitInOffice", true, nullptr},
        {"Clue1", "Clue1", false, "There is nothing special here.. You must Check Upstairs..!!"},
        {"Clue2", "Clue2", true, nullptr},
        {"gangster2", "TheifCaught", false, nullptr},
        {"MakeBreakFast", "MakingBreakFast", false, "Pick up your breakfast plate by the stove."},
        {"Tray_Point", "EatingBreakFast", false, nullptr},
        {"Tray_Pick", "", true, "Take your breakfast to the table."},
        {"ScanningDesk", "", false, nullptr},
        {"Somewhere", "", false, nullptr},
    };
    start(0);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.zone);
        // All rows share one scene, so what the previous press left is cleared first. Without the
        // stop, a row that expects no cutscene would still see the last one, and the text "before"
        // shows whether a press wrote a new task.
        f.director->stop();
        gm->MissionBrief->text = "before";
        f.taskPanelAnim->setBool("up", false);
        gm->Actionbtn->setActive(true);
        GameObject& zone = looseZone(engine, row.zone);
        press(zone);
        EXPECT_EQ(f.playing(), row.cutscene);
        EXPECT_EQ(zone.activeSelf(), !row.zoneHidden);
        EXPECT_EQ(gm->col.get(), &zone);
        EXPECT_EQ(f.missionBrief->text, row.task ? row.task : "before");
        EXPECT_EQ(f.taskPanelAnim->getBool("up"), row.task != nullptr);
        EXPECT_FALSE(gm->Actionbtn->activeSelf()) << "every press hides the action button";
    }
    // These effects are read once, after the last row, so they show what remains when the whole
    // table has run. A new or reordered row can change them.
    EXPECT_TRUE(f.idPanel->activeSelf()) << "the scanning desk opens the identity check";
    EXPECT_TRUE(f.conditioner->tray->activeSelf());
    EXPECT_TRUE(f.playerAnim->getBool("Holding"));
    EXPECT_TRUE(f.levelNodes[0]->child(layout::level::kKitchen)->child(layout::kitchen::kTable)->activeSelf())
        << "the tray shows the table";
}

// With no zone entered, both handlers must leave before their hiding step. The buttons are shown
// by hand so that one still visible proves it, since a press in a zone hides the action button.
TEST_F(ContextActions, PressWithoutAZoneDoesNothing) {
    start(1);
    gm->Actionbtn->setActive(true);
    gm->doorBtn->setActive(true);
    gm->ActionBtn_Fun();
    gm->Door_Fun();
    EXPECT_TRUE(gm->Actionbtn->activeSelf());
    EXPECT_TRUE(gm->doorBtn->activeSelf());
    EXPECT_FALSE(gm->col);
}

// The bulbs come first: pressing them switches on the tree's collider and marker, and pressing the
// tree then brings up the breakfast group. Winter is stored because on level 0 in summer the
// Christmas task is hidden and breakfast comes first.
TEST_F(ContextActions, ChristmasTreeChain) {
    engine.store().setString("Mode", "Winter");
    start(0);
    GameObject& tree = *f.christmasTask->child(1);
    GameObject& bulbs = *f.christmasTask->child(2);
    press(bulbs);
    EXPECT_TRUE(f.playerAnim->getBool("Holding"));
    EXPECT_TRUE(f.conditioner->Bulbs->activeSelf());
    EXPECT_TRUE(tree.getComponent<BoxCollider>()->enabled());
    EXPECT_TRUE(tree.getComponent<HudNavigationElement>()->enabled());
    EXPECT_TRUE(f.christmasTask->child(0)->activeSelf());
    EXPECT_FALSE(bulbs.activeSelf());
    EXPECT_EQ(f.missionBrief->text, "Take these bulbs to decorate the Christmas Tree.");

    press(tree);
    EXPECT_FALSE(f.playerAnim->getBool("Holding"));
    EXPECT_FALSE(f.conditioner->Bulbs->activeSelf());
    // The collider and marker that the bulbs switched on go off again, so the finished tree is no
    // longer offered as a target. Its first child gives way to its second.
    EXPECT_FALSE(tree.getComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(tree.getComponent<HudNavigationElement>()->enabled());
    EXPECT_FALSE(tree.child(0)->activeSelf());
    EXPECT_TRUE(tree.child(1)->activeSelf());
    EXPECT_TRUE(f.levelNodes[0]->child(2)->activeSelf()) << "the breakfast group follows the tree";
    EXPECT_EQ(f.missionBrief->text, "Go and prepare your breakfast.");
}

TEST_F(ContextActions, EnteringCarOneMovesItOnlyOnItsLevels) {
    // The member pointer names the manager's field that holds the car's target on that level.
    // Level 2 has null, which stands for a level where entering must leave the car where it was.
    struct Case { int level; Ref<GameObject> GameManager::*point; };
    for (Case c : {Case{1, &GameManager::carPosOnce}, Case{3, &GameManager::carPosFromMarket},
                   Case{4, &GameManager::carPosToClues}, Case{5, &GameManager::carPosFromClues},
                   Case{9, &GameManager::CarPosHomeReturn}, Case{2, nullptr}}) {
        SCOPED_TRACE(c.level);
        // Each level needs its own engine and fixture, as the level is read only during load.
        // These locals are used instead of the class members, which stay unloaded in this test.
        Engine e;
        e.store().setInt("CurentLevel", c.level);
        GameplayFixture g(e);
        g.load();
        // Set-up leaves car 1 hidden on level 3, so it is shown by hand to give every case the
        // same start.
        g.car1->setActive(true);
        // Taken after load, so it already includes the place that set-up gave the car for this
        // level.
        Vec3 before = g.car1->transform().position();
        g.enter(*g.car1Enter);
        g.manager->ActionBtn_Fun();
        Vec3 expected = c.point ? (g.manager->*c.point)->transform().position() : before;
        EXPECT_EQ(g.car1->transform().position(), expected);
        EXPECT_EQ(g.playing(), "EnterCar1");
        EXPECT_TRUE(g.car1Controller->canControl);
        EXPECT_FALSE(g.car1->getComponent<Rigidbody>()->isKinematic);
        EXPECT_EQ(g.hud->playerNode.get(), g.car1);
        EXPECT_EQ(g.hud->gameObject().parent(), g.car1);
        EXPECT_EQ(g.hud->playerCamera.get(), g.manager->carCam1->getComponent<Camera>());
        EXPECT_LT(g.hud->gameObject().transform().position().length(), 1e-4f);
    }
}

// The number passed to ExitCarBtnFun picks the car: 2 plays ExitCar2 and puts the player at that
// car's exit point, 1 does the same for car 1. Both trips run in one scene, so the second also
// shows that a first exit does not block entering again.
TEST_F(ContextActions, CarTwoEntersAndBothCarsExitToTheirPoints) {
    start(8);
    press(*f.car2Enter);
    EXPECT_EQ(f.playing(), "EnterCar2");
    EXPECT_TRUE(f.car2Controller->canControl);
    EXPECT_FALSE(f.car2->getComponent<Rigidbody>()->isKinematic);
    EXPECT_EQ(f.hud->playerNode.get(), f.car2);

    gm->ExitCarBtnFun(2);
    EXPECT_EQ(f.playing(), "ExitCar2");
    EXPECT_FALSE(f.car2Controller->canControl);
    EXPECT_FALSE(f.car2->getComponent<Rigidbody>()->isKinematic) << "the body stays physics-driven";
    EXPECT_EQ(f.player->transform().position(), f.car2Exit->transform().position());
    EXPECT_EQ(f.hud->playerNode.get(), f.player);

    press(*f.car1Enter);
    gm->ExitCarBtnFun(1);
    EXPECT_EQ(f.playing(), "ExitCar1");
    EXPECT_FALSE(f.car1Controller->canControl);
    EXPECT_EQ(f.player->transform().position(), f.car1Exit->transform().position());
}

// A number that matches neither car skips the cutscene, the release of control and the move of the
// player. The navigation is handed back to the player all the same, so that step must not depend
// on the number.
TEST_F(ContextActions, ExitWithAnotherNumberOnlyMovesTheNavigationBack) {
    start(1);
    press(*f.car1Enter);
    // Stops EnterCar1, so that an empty playing() afterwards means the exit call started nothing.
    f.director->stop();
    Vec3 playerBefore = f.player->transform().position();
    gm->ExitCarBtnFun(3);
    EXPECT_EQ(f.playing(), "");
    EXPECT_TRUE(f.car1Controller->canControl);
    EXPECT_EQ(f.player->transform().position(), playerBefore);
    EXPECT_EQ(f.hud->playerNode.get(), f.player);
    EXPECT_EQ(f.hud->gameObject().parent(), f.player);
}

TEST_F(ContextActions, DoorsOpenOnce) {
    start(4);
    GameObject& door = looseZone(engine, "Door");
    // Replaces the tag set by looseZone: the door button has to come up for a door without the
    // Trigger tag.
    door.setTag("Untagged");
    door.addComponent<Animator>();
    // Takes child index 0, so that the panel with the collider sits at index 1, where it is
    // checked below.
    door.createChild("Frame");
    door.createChild("Panel").addComponent<BoxCollider>();
    f.enter(door);
    EXPECT_TRUE(gm->doorBtn->activeSelf());
    gm->Door_Fun();
    EXPECT_TRUE(door.getComponent<Animator>()->getBool("open"));
    EXPECT_FALSE(door.getComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(door.child(1)->getComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(gm->doorBtn->activeSelf());

    GameObject& stairs = looseZone(engine, "Stairs");
    stairs.addComponent<Animator>();
    // The second kind of door: the zone is a child named DoorInternal, while the animator sits on
    // its parent and gets "openInternal" instead of "open". Both the child's and the parent's
    // colliders must go off.
    GameObject& inner = stairs.createChild("DoorInternal");
    inner.addComponent<BoxCollider>().isTrigger = true;
    f.enter(inner);
    gm->Door_Fun();
    EXPECT_TRUE(stairs.getComponent<Animator>()->getBool("openInternal"));
    EXPECT_FALSE(inner.getComponent<BoxCollider>()->enabled());
    EXPECT_FALSE(stairs.getComponent<BoxCollider>()->enabled());
}

// The flag and the lights are compared after each press, so they must change together: the first
// press turns both on, the second turns both off.
TEST_F(ContextActions, HornTogglesCarOneLights) {
    start(8);
    gm->HornBtn_Fun();
    EXPECT_TRUE(f.lights->activeSelf());
    EXPECT_TRUE(gm->HornON);
    gm->HornBtn_Fun();
    EXPECT_FALSE(f.lights->activeSelf());
    EXPECT_FALSE(gm->HornON);
}

// On this level card 1 is wrong and card 2 is right. A wrong card ends with the notice at child 4,
// a right one with the result at child 5, and the right card also takes the earlier notice away.
TEST_F(ContextActions, IdentityCheck) {
    start(5);
    gm->IdChoosePanel->setActive(true);
    GameObject& slider = *f.idPanel->child(3);
    GameObject& wrong = *f.idPanel->child(4);
    GameObject& result = *f.idPanel->child(5);

    std::size_t from = Log::lineCount();
    gm->CheckId(1);
    f.seconds(3.6);
    EXPECT_FALSE(slider.activeSelf());
    EXPECT_TRUE(wrong.activeSelf());
    gm->CheckId(2);
    EXPECT_TRUE(Log::containsSince("true", from));
    f.seconds(3.1);
    EXPECT_TRUE(result.activeSelf());
    EXPECT_FALSE(wrong.activeSelf());
    // By now 6.1 s have passed since the second card, longer than the 5.5 s after which two wrong
    // cards fail the level.
    f.seconds(3);
    EXPECT_FALSE(gm->GameFailedPanel->activeSelf()) << "one wrong card never fails";
}

TEST_F(ContextActions, TwoWrongCardsFailFiveAndAHalfSecondsAfterTheSecond) {
    start(5);
    gm->CheckId(1);
    f.seconds(3.6);  // the notice is up
    EXPECT_TRUE(f.idPanel->child(4)->activeSelf());
    EXPECT_FALSE(gm->GameFailedPanel->activeSelf());
    // The delay counts from this card. Had it run from the first one, the panel would be up at the
    // next check, which comes 9.0 s after that card. The checks at 5.4 s and 5.6 s enclose the 5.5
    // s.
    gm->CheckId(3);
    EXPECT_EQ(gm->wrongId, 2);
    f.seconds(5.4);
    EXPECT_FALSE(gm->GameFailedPanel->activeSelf());
    f.seconds(0.2);
    EXPECT_TRUE(gm->GameFailedPanel->activeSelf());
}

// The timer belongs to the first raise and is not restarted by later ones. The last raise comes at
// 4 s and the panel is down at 7.1 s, so it stayed up for no more than 3.1 s that time.
TEST_F(ContextActions, TaskPanelComesDownSevenSecondsAfterTheFirstRaise) {
    start(1);
    gm->TaskAutoDown();
    gm->TaskInfoUpDown();
    EXPECT_TRUE(f.taskPanelAnim->getBool("up"));
    EXPECT_TRUE(gm->taskInfoUp);
    f.seconds(4);
    gm->TaskInfoUpDown();  // down by hand
    gm->TaskInfoUpDown();  // and up again: the first timer still runs
    f.seconds(3.1);
    EXPECT_FALSE(f.taskPanelAnim->getBool("up"));
    EXPECT_FALSE(gm->taskInfoUp);
}

TEST_F(ContextActions, WalkingControlsAndPoses) {
    start(1);
    // The argument is the wanted state: false switches the walking controls off, true switches
    // them on. The stick's image is disabled and also stops being a raycast target, so both have
    // to be restored together.
    gm->Player_Cnt_ActiveFalse(false);
    EXPECT_FALSE(gm->runBtn->activeSelf());
    Image* stick = gm->GamePlayControls->child(0)->getComponent<Image>();
    EXPECT_FALSE(stick->enabled());
    EXPECT_FALSE(stick->raycastTarget);
    EXPECT_FALSE(gm->GamePlayControls->getComponent<Image>()->enabled());
    gm->Player_Cnt_ActiveFalse(true);
    EXPECT_TRUE(gm->runBtn->activeSelf());
    EXPECT_TRUE(stick->enabled());
    EXPECT_TRUE(stick->raycastTarget);

    gm->Player_Run(true);
    EXPECT_TRUE(f.playerAnim->getBool("IsRun"));
    GameObject& mark = engine.createObject("Mark");
    mark.transform().setPosition(Vec3(3, 0, 7));
    mark.transform().setRotation(Quat::euler(0, 180, 0));
    gm->SetPlayer_Pos_Rot(&mark);
    EXPECT_EQ(f.player->transform().position(), Vec3(3, 0, 7));
}

}  // namespace
}  // namespace pd
