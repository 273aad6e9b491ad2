/*
 * Maps a zone's name to the handler that carries out its step on the level, the zone and the
 * player's props. The handlers keep no state of their own: progress lives in the scene, in what
 * they show, hide or enable. Picking up the bulbs therefore readies the tree, and decorating the
 * tree reveals the breakfast tasks.
 */
#include "game/gameplay/ZoneActions.h"

#include <string>
#include <utility>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/gameplay/BodySwitches.h"
#include "game/gameplay/Conditioner.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelLayout.h"
#include "game/gameplay/SceneObjects.h"
#include "game/world/cutscenes/Cutscene.h"

namespace pd {

namespace {

void holding(GameManager& level, bool held) {
    if (level.PlayerAnim) level.PlayerAnim->setBool("Holding", held);
}

void openWardrobe(const ZoneContext& c) {
    GameManager& m = c.level;
    // The label is refreshed at each opening because it holds plain text, not a live link to the
    // store. This condition covers the label alone, so the wardrobe still opens without it.
    if (GameObject* cash = childOf(childOf(m.CustomizationPanel, layout::wardrobePanel::kCashDisplay), layout::wardrobePanel::kLabel))
        if (auto* label = cash->getComponent<Text>()) label->text = std::to_string(Engine::current().store().getInt("Cash"));
    show(m.Player, false);
    show(c.zone.child(layout::wardrobeZone::kModel), true);
    show(c.zone.child(layout::wardrobeZone::kCamera), true);
    // The zone's camera takes over from the player's while the wardrobe is open, and the model
    // stands in for the hidden player.
    show(m.playerCam, false);
    m.Player_Cnt_ActiveFalse(false);
    show(m.CustomizationPanel, true);
    show(childOf(m.CustomizationPanel, layout::wardrobePanel::kItemScreen), true);
    show(m.taskPanel(), false);
}

// Car 1 is first brought to where this level's drive starts.
void enterCar1(const ZoneContext& c) {
    GameManager& m = c.level;
    const Ref<GameObject>* point = nullptr;
    // Level 3, for example, selects carPosFromMarket. A level not listed leaves the pointer null,
    // and the car stays where it is.
    switch (m.currentLevel) {
    case 1: point = &m.carPosOnce; break;
    case 3: point = &m.carPosFromMarket; break;
    case 4: point = &m.carPosToClues; break;
    case 5: point = &m.carPosFromClues; break;
    case 9: point = &m.CarPosHomeReturn; break;
    default: break;
    }
    if (point) placeAt(m.car1.get(), point->get());
    // The car is already at its starting point here, before control is granted and its body stops
    // being kinematic, so the drive begins from there.
    m.playCutscene(Cutscene::EnterCar1);
    setCarControl(m.car1.get(), true);
    setBodyKinematic(m.car1.get(), false);
    // attachNavigation takes a reference, so the car has to be tested first; the helpers above
    // accept null.
    if (m.car1) m.attachNavigation(*m.car1, cameraOn(m.carCam1.get()));
}

// Unlike car 1, this car is not moved first: its drive starts from wherever it stands.
void enterCar2(const ZoneContext& c) {
    GameManager& m = c.level;
    m.playCutscene(Cutscene::EnterCar2);
    setCarControl(m.car2.get(), true);
    setBodyKinematic(m.car2.get(), false);
    if (m.car2) m.attachNavigation(*m.car2, cameraOn(m.carCam2.get()));
}

void haveDinner(const ZoneContext& c) {
    c.level.playCutscene(Cutscene::Level10Dinner);
    c.zone.setActive(false);
}

void sitInOffice(const ZoneContext& c) {
    c.zone.setActive(false);
    c.level.playCutscene(Cutscene::SitInOffice);
}

// The zone stays active here, whereas searchUpstairs switches its own off.
void searchDownstairs(const ZoneContext& c) {
    c.level.playCutscene(Cutscene::Clue1);
    c.level.showTaskText("There is nothing special here.. You must Check Upstairs..!!");
    c.level.raiseTaskPanel();
}

void searchUpstairs(const ZoneContext& c) {
    c.level.playCutscene(Cutscene::Clue2);
    c.zone.setActive(false);
}

void openIdentityCheck(const ZoneContext& c) { show(c.level.IdChoosePanel, true); }

void arrestThief(const ZoneContext& c) { c.level.playCutscene(Cutscene::TheifCaught); }

void makeBreakfast(const ZoneContext& c) {
    c.level.playCutscene(Cutscene::MakingBreakFast);
    // The plate is picked up by the stove before it goes to the table: the
    // text names the step the marker shows next.
    c.level.showTaskText("Pick up your breakfast plate by the stove.");
    c.level.raiseTaskPanel();
}

void pickUpTray(const ZoneContext& c) {
    GameManager& m = c.level;
    // The prop and the "Holding" flag change together, so the pose matches what the player
    // carries.
    show(c.player.tray, true);
    holding(m, true);
    m.showTaskText("Take your breakfast to the table.");
    show(childOf(childOf(m.levelNode(), layout::level::kKitchen), layout::kitchen::kTable), true);
    c.zone.setActive(false);
    m.raiseTaskPanel();
}

void putDownTray(const ZoneContext& c) { c.level.playCutscene(Cutscene::EatingBreakFast); }

void pickUpBulbs(const ZoneContext& c) {
    GameManager& m = c.level;
    holding(m, true);
    show(c.player.Bulbs, true);
    // The tree is a sibling of the bulbs, so it is reached through their shared parent. Its
    // collider and marker go on only now, which ties decorating to having the bulbs; decorateTree
    // switches both off again.
    GameObject* task = c.zone.parent();
    if (GameObject* tree = childOf(task, layout::christmasTask::kTree)) {
        setBoxColliderEnabled(tree, true);
        setMarker(tree, true);
    }
    show(childOf(task, layout::christmasTask::kTreeGlow), true);
    m.showTaskText("Take these bulbs to decorate the Christmas Tree.");
    m.raiseTaskPanel();
    c.zone.setActive(false);
}

void decorateTree(const ZoneContext& c) {
    GameManager& m = c.level;
    holding(m, false);
    show(c.player.Bulbs, false);
    // The zone itself must stay active because the plain and decorated trees are its children:
    // hiding it would hide the result. Turning off the collider and marker retires the step
    // instead.
    setBoxColliderEnabled(&c.zone, false);
    setMarker(&c.zone, false);
    show(c.zone.child(layout::tree::kPlain), false);
    show(c.zone.child(layout::tree::kDecorated), true);
    show(childOf(m.levelNode(), layout::level::kBreakfastTasks), true);
    m.showTaskText("Go and prepare your breakfast.");
    m.raiseTaskPanel();
}

const std::pair<std::string_view, ZoneAction> kZoneActions[] = {
    {"Customize", openWardrobe},
    {"CarEnter1", enterCar1},
    {"CarEnter2", enterCar2},
    {"Dinner", haveDinner},
    {"OfficeRoom", sitInOffice},
    {"Clue1", searchDownstairs},
    {"Clue2", searchUpstairs},
    {"ScanningDesk", openIdentityCheck},
    {"gangster2", arrestThief},
    {"MakeBreakFast", makeBreakfast},
    {"Tray_Pick", pickUpTray},
    {"Tray_Point", putDownTray},
    {"Bulbs", pickUpBulbs},
    {"ChristmasTree", decorateTree},
};

}  // namespace

ZoneAction zoneActionFor(std::string_view name) {
    // The comparison is exact and case-sensitive, so "clue1" finds nothing. A new zone needs its
    // handler and a table row whose name matches the scene object's.
    for (const auto& [zoneName, action] : kZoneActions)
        if (zoneName == name) return action;
    return nullptr;
}

}  // namespace pd
