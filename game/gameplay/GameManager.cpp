/*
 * Runs one level from set-up to outcome: start() builds the level whose index awake() read from
 * the store, update() counts the time down, and button handlers and delayed calls change the scene
 * until the level is won, lost, skipped or left. Progress, cash and clothes go through the
 * ProgressStore, which the next scene load reads again, so a handler must write there before it
 * loads. Conditioner records the zone the player stands in; ActionBtn_Fun() and Door_Fun() act on
 * it and keep it in col, which the car exit and the wardrobe depend on later.
 */
#include "game/gameplay/GameManager.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/NumberText.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/services/hudnav/HudNavigationSystem.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ads/AddsCalling.h"
#include "game/analytics/GoogleAnalytics.h"
#include "game/gameplay/BodySwitches.h"
#include "game/gameplay/Conditioner.h"
#include "game/gameplay/LevelLayout.h"
#include "game/gameplay/SceneObjects.h"
#include "game/gameplay/SubtitleText.h"
#include "game/gameplay/ZoneActions.h"
#include "game/gameplay/Wardrobe.h"
#include "game/state/CashBalance.h"
#include "game/state/SceneNames.h"
#include "game/world/cameras/OrbitCamera.h"
#include "game/world/cars/CarConditioner.h"
#include "game/world/cars/CarConditioner1.h"
#include "game/world/cutscenes/Cutscene.h"
#include "game/world/cutscenes/TimelineController.h"

namespace pd {

// Holds the manager that awoke last. Conditioner reaches the buttons and cutscenes through it and
// tests it for null first.
Ref<GameManager> GameManager::instance;

namespace {

constexpr int kLastLevel = 9;
constexpr int kLevelReward = 300;
constexpr int kFreeCash = 300;
// Seconds between the event that decides a level and its win or fail panel.
constexpr float kOutcomeDelay = 2.0f;
constexpr float kExtraTime = 30.0f;
// Slows the game without bringing it to a full halt: at 0.001, one second of game time takes 1000
// real seconds.
constexpr float kStoppedTimeScale = 0.001f;
constexpr float kTaskPanelSeconds = 7.0f;
constexpr float kFadeSeconds = 2.5f;
// Sizes the table below. With fewer strings than this the remaining entries would be null
// pointers, and translate() would build a std::string from null.
constexpr int kDialogueLines = 12;

// Each string is a term handed to translate(), so its spelling and punctuation are part of the
// lookup. The position counts too: entry i goes to label i of playerDialougesTexts, behind the
// player's name, hence the leading colon.
const char* const kDialogueTerms[kDialogueLines] = {
    ": yes,,Speaking,,",
    ": Don't worry ,,I will be there soon.!!",
    ": Hey you,,,Dont Move...Hands UP,,..!!",
    ": You are under Arrest,,.!!",
    ": Get inside the car..!!",
    ": There is nothing special here.. I must Check Upstairs..!!",
    ": This is some sort of Identity card ,,but it's in rough condition....!!",
    ": Pleasure is all mine...!!",
    ": Any Time,,It was my Resposiblity,,Afterall..!!",
    ": Ohh no....!! He ran Away,,!!!",
    ": Freeze,,,I caught You!!!",
    ": It was a Long day,,,,",
};

ProgressStore& store() { return Engine::current().store(); }
std::string translate(const std::string& term) { return Engine::current().localization().translate(term); }
void setTimeScale(float scale) { Engine::current().time().setTimeScale(scale); }
void setVolume(float volume) { Engine::current().audio().setListenerVolume(volume); }

// The countdown as a clock: whole seconds rounded half away from zero and
// carried into the minutes, so 179.6 s reads 3:00, never 2:60.
std::string clockText(float seconds) {
    // The lower bound keeps a minus sign out of the clock: -0.7 rounds to -1 and becomes 0. A
    // value of 65.2 gives 65, so one minute and a rest of 5, padded to "1:05".
    const long whole = std::max(0L, std::lround(static_cast<double>(seconds)));
    const long rest = whole % 60;
    return std::to_string(whole / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

}  // namespace

// --- Set-up. ---

void GameManager::awake() {
    instance = this;
    // Read once and kept. Next() and SkipYes() move the stored index on while this member still
    // names the level being played.
    currentLevel = store().getInt("CurentLevel");
    if (Player) {
        playerBody_ = bodyOf(Player.get());
        PlayerAnim = Player->getComponentInChildren<Animator>();
        // May stay null; the action and door handlers then fall back to Conditioner::instance.
        Pl_Conditioner = Player->getComponent<Conditioner>();
    }
    show(Env, true);
}

// Checks that the scene has everything start() indexes without further tests, and logs the first
// thing missing. The order of the tests matters: a negative index has to be caught first, because
// the cast turns -1 into a huge number, and the level node must exist before its children are
// asked for.
bool GameManager::levelDataPresent() const {
    const auto index = static_cast<std::size_t>(currentLevel);
    std::string missing;
    if (currentLevel < 0) missing = "a level index below 0";
    else if (!levels || !levels->child(index)) missing = "no level node";
    else if (!levels->child(index)->child(layout::level::kPlayerStart) || !levels->child(index)->child(layout::level::kCarStart))
        missing = "no player or car start in the level node";
    else if (index >= TaskInfo.size()) missing = "no TaskInfo entry";
    else if (index >= ObjectiveTasks.size()) missing = "no ObjectiveTasks entry";
    else if (index >= times.size()) missing = "no times entry";
    if (missing.empty()) return true;
    Log::error("GameManager on " + gameObject().path() + ": level index " + std::to_string(currentLevel) +
               " has " + missing + "; the level is not set up. The scene needs an entry for every level 0 to 9.");
    return false;
}

// Builds the level in a fixed order: store defaults, data check, positions, texts and timer, then
// the parts that depend on level and season.
void GameManager::start() {
    ProgressStore& s = store();
    // The starting clothes are marked as owned on each start. Writing 1 again changes nothing, so
    // no hasKey() test is needed here, unlike for "Shoes", which holds the player's choice and is
    // filled in only when absent.
    for (const char* key : {"ShirtsOwned0", "ShirtsOwned1", "PentsOwned0", "PentsOwned1", "TieOwned0", "ShoesOwned0"})
        s.setInt(key, 1);
    if (!s.hasKey("Shoes")) s.setInt("Shoes", 0);

    if (!levelDataPresent()) {
        // Makes update() return at once, so a level that was not built does not count down into a
        // failure.
        setUpFailed_ = true;
        return;
    }
    // From here on the index is valid for the level node, TaskInfo, ObjectiveTasks and times, and
    // both start points exist.
    const auto index = static_cast<std::size_t>(currentLevel);
    GameObject* node = levels->child(index);
    node->setActive(true);
    // The player has to be in place before the orbit camera takes its stand behind them.
    placeAt(Player.get(), node->child(layout::level::kPlayerStart));
    placeAt(car1.get(), node->child(layout::level::kCarStart));
    // The view starts behind the player, looking the way they face.
    if (auto* orbit = playerCam ? playerCam->getComponent<OrbitCamera>() : nullptr) orbit->StandBehindTarget();

    t1 = translate(TaskInfo[index]);
    if (MissionBrief) MissionBrief->text = t1;
    t2 = translate(ObjectiveTasks[index]);
    if (StartObjective) StartObjective->text = t2;
    show(MainObjectivePanel, true);

    Timer = times[index];
    // Lasts only until the first update(), which rewrites the label as a clock.
    if (timertxt) timertxt->text = shortestNumberText(Timer);
    show(taskPanel(), true);

    applyLevel();
    if (Player) attachNavigation(*Player, playerCamera());

    const std::string name = s.getString("PlayerName");
    if (playerDialougesTexts.size() < static_cast<std::size_t>(kDialogueLines))
        Log::error("GameManager on " + gameObject().path() + ": playerDialougesTexts holds " +
                   std::to_string(playerDialougesTexts.size()) + " labels, 12 expected; the rest stay empty.");
    // Both bounds are needed: a short label list ends the loop early, and labels beyond the twelve
    // lines are left alone.
    for (std::size_t i = 0; i < playerDialougesTexts.size() && i < static_cast<std::size_t>(kDialogueLines); ++i)
        if (playerDialougesTexts[i]) playerDialougesTexts[i]->text = tidySubtitle(name + translate(kDialogueTerms[i]));

    // Has to come after the task texts are set: in summer on level 0 it replaces t1, t2 and both
    // labels.
    applySeason();
    // Sound is on only for a stored value of exactly 1; any other value mutes the level.
    setVolume(s.getInt("Volume_") == 1 ? 1.0f : 0.0f);
    logScreenView("GamePlay level : " + std::to_string(currentLevel));
}

// Applies what differs between levels. currentLevel counts from 0 while the cutscene names count
// from 1, so case 2 plays Level3Starting and case 8 plays Level9Starting. Levels 5 and 9 have no
// case and get only car1.
void GameManager::applyLevel() {
    // On level 3 car1 is left in whatever state the scene gives it.
    if (currentLevel != 3) show(car1, true);
    switch (currentLevel) {
    case 0:
        playCutscene(Cutscene::WakeUp);
        // With its box collider off, the enter zone gives no contact through that box, so
        // Conditioner cannot take it as the current zone.
        if (car1)
            if (GameObject* zone = car1->findChild("CarEnter1")) setBoxColliderEnabled(zone, false);
        break;
    case 1: setMarker(car1.get(), true); break;
    case 2: playCutscene(Cutscene::Level3Starting); break;
    case 3:
        playCutscene(Cutscene::Level4Starting);
        if (car1)
            if (auto* conditioner = car1->getComponent<CarConditioner>()) show(conditioner->Prisoner1, true);
        break;
    case 4: setMarker(car1.get(), true); break;
    case 6: playCutscene(Cutscene::TheifSpotted); break;
    case 7: setMarker(car1.get(), true); break;
    case 8:
        playCutscene(Cutscene::Level9Starting);
        // The marker moves to the second car, so only one of the two is pointed out.
        setMarker(car1.get(), false);
        setMarker(car2.get(), true);
        break;
    default: break;
    }
}

// Switches scenery by the stored "Mode". A value other than "Winter" or "Summer", or none at all,
// leaves the scene as it was set up.
void GameManager::applySeason() {
    const std::string mode = store().getString("Mode");
    Scene* scene = gameObject().scene();
    if (mode == "Winter") {
        if (scene) scene->fog = true;
        show(winterStuff, true);
        show(summerGround, false);
        show(winterGround, true);
    } else if (mode == "Summer") {
        Log::info("Summer loaded!!!");
        if (scene) scene->fog = false;
        show(summerGround, true);
        show(winterGround, false);
        // Each car's winter scenery hangs two levels above its camera, so the path goes up to the
        // parent's parent and down by child index. A missing camera or parent ends in null, which
        // childOf() is given instead of a node.
        for (const Ref<GameObject>& camera : {carCam1, carCam2}) {
            GameObject* parent = camera ? camera->parent() : nullptr;
            show(childOf(parent ? parent->parent() : nullptr, layout::carRig::kWinterScenery), false);
        }
        for (const Ref<GameObject>& hat : santaHats) show(hat, false);
        // The first level has a seasonal task. In summer it is swapped for the breakfast one, in
        // the texts as well as in the level node.
        if (currentLevel == 0) {
            show(christmassTask, false);
            t1 = translate("Prepare your breakfast");
            if (MissionBrief) MissionBrief->text = t1;
            t2 = translate("Prepare breakfast and get ready");
            if (StartObjective) StartObjective->text = t2;
            show(childOf(childOf(levels, 0), layout::level::kBreakfastTasks), true);
        }
    }
}

// --- Countdown and fade. ---

void GameManager::update() {
    if (setUpFailed_) return;
    // Time passes only while TimeCounter is set and the win panel is down, so a won level cannot
    // run out afterwards.
    if (!(GameWinPanel && GameWinPanel->activeSelf()) && TimeCounter)
        Timer -= Engine::current().time().deltaTime();

    // Gameover works as an armed flag: while true, the time-out may still fire. It is cleared
    // below, so GameOver() runs once and not on each later frame at zero; ExtraTimeYes() arms it
    // again.
    if (Timer <= 0.0f && Gameover) {
        if (timertxt) timertxt->text = clockText(0.0f);
        Timer = 0.0f;
        GameOver();
        setVolume(0.0f);
        Gameover = false;
    } else {
        // The test uses the exact value and the label the rounded one: at 9.6 s the clock still
        // reads 0:10 but is already red. Once the time-out has fired this branch runs too, and
        // clockText() holds the display at 0:00.
        if (Timer < 10.0f && timertxt) timertxt->color = Color::red();
        showTimer();
    }

    // Whatever shows Fade need not hide it again, since seeing it active here is enough to request
    // the hiding.
    if (Fade && Fade->activeSelf()) invoke(&GameManager::FadeActiveFalse, kFadeSeconds);
    // Running is for the officer on foot: whatever cutscene or panel brought
    // the button back, it has no place over the car's controls.
    if (runBtn && runBtn->activeSelf() && car_controls && car_controls->activeSelf()) show(runBtn, false);
}

void GameManager::showTimer() {
    if (!timertxt) return;
    timertxt->text = clockText(Timer);
}

// The two switches gate only the subtraction in update(); the label and the time-out check carry
// on.
void GameManager::Timer_Stop() { TimeCounter = false; }
void GameManager::Timer_Start() { TimeCounter = true; }
void GameManager::FadeActiveFalse() { show(Fade, false); }

// --- Level outcome and in-level menus. ---

void GameManager::LevelCompletefunction() {
    ProgressStore& s = store();
    // A player without a stored balance is given 300 first and the reward on top, so the first win
    // leaves 600.
    if (!s.hasKey("Cash")) s.setInt("Cash", kLevelReward);
    addToCash(kLevelReward);
    // Only winning the newest unlocked level opens another: with both values at 3 the unlocked one
    // becomes 4, while replaying level 2 leaves it at 3.
    if (s.getInt("CurentLevel") == s.getInt("UnlockedLevel")) s.setInt("UnlockedLevel", s.getInt("UnlockedLevel") + 1);
    LevelCompleteStuff();
}

void GameManager::LevelCompleteStuff() {
    // This panel being active is also what stops the countdown in update().
    show(GameWinPanel, true);
    setTimeScale(1.0f);
    AddsCalling::Show_Ads();
    logScreenView("Complete Level : " + std::to_string(currentLevel));
}

// The panel is not up during the delay, so the countdown keeps going for those two seconds unless
// Timer_Stop() was called.
void GameManager::LevelUpAfterTime() { invoke(&GameManager::LevelCompletefunction, kOutcomeDelay); }

// Shows the failure and slows the game. It serves the time-out, the delayed failure and a refused
// offer of extra time; Restart(), Menu() and ExtraTimeYes() bring the time scale back to 1.
void GameManager::GameOver() {
    show(GameFailedPanel, true);
    setTimeScale(kStoppedTimeScale);
    AddsCalling::Show_Ads();
    logScreenView("Failed Level : " + std::to_string(currentLevel));
}

void GameManager::LevelFailedAfterTime() { invoke(&GameManager::GameOver, kOutcomeDelay); }

namespace {
// The level after `level`: the next one, or from the last a random one of
// 1 to 7 (never the first or the last two again).
int levelAfter(int level) { return level < kLastLevel ? level + 1 : Engine::current().random().range(1, 8); }
}  // namespace

void GameManager::Next() {
    // Drops a delayed Next() that is still waiting, so the level does not advance twice.
    cancelInvoke(&GameManager::Next);
    ProgressStore& s = store();
    // Stored before the reload because the new scene's awake() reads it. Level 4 leads to 5; level
    // 9 leads to a random one of 1 to 7.
    s.setInt("CurentLevel", levelAfter(s.getInt("CurentLevel")));
    Restart();
}

// Serves both a retry and Next(): the same scene is loaded either way, and the stored index
// decides which level it builds.
void GameManager::Restart() {
    setTimeScale(1.0f);
    startRoutine(Loading(scenes::kGamePlayMain));
}

void GameManager::Menu() {
    setTimeScale(1.0f);
    // Undoes the muting done by Pause() or a time-out, so the menu is not silent.
    setVolume(1.0f);
    show(loading, true);
    startRoutine(Loading(scenes::kMainMenu));
}

// Resume() reverses these steps. The ways out to another scene set the time scale back to 1
// themselves.
void GameManager::Pause() {
    setVolume(0.0f);
    setTimeScale(kStoppedTimeScale);
    show(PausePanel, true);
    AddsCalling::Show_Ads();
}

void GameManager::Resume() {
    setVolume(1.0f);
    setTimeScale(1.0f);
    show(PausePanel, false);
}

void GameManager::TimeResume() { setTimeScale(1.0f); }

void GameManager::SkipOpen() { show(SkipPanel, true); }

void GameManager::SkipYes() {
    ProgressStore& s = store();
    int level = s.getInt("CurentLevel");
    if (level < kLastLevel) {
        s.setInt("CurentLevel", level + 1);
        s.setInt("UnlockedLevel", s.getInt("UnlockedLevel") + 1);
    } else {
        // Past the last level there is nothing further to unlock, so only the level to play is
        // chosen anew.
        s.setInt("CurentLevel", levelAfter(level));
    }
    setTimeScale(1.0f);
    show(loading, true);
    SceneManager& scenes = Engine::current().scenes();
    // Loads the running scene again by name, directly and without the 2.5 s wait of Loading(). The
    // index has to be stored by now.
    if (Scene* active = scenes.activeScene()) scenes.loadScene(active->name());
    AddsCalling::Show_Rewarded_Ads();
    logScreenView("skipped Level : " + std::to_string(currentLevel - 1));
}

// Offers extra time once: the first call opens the panel and sets extralivecheck, and a second
// call ends the level. Nothing in this code clears the flag.
void GameManager::ExtraTimeFunction() {
    if (extralivecheck) {
        logScreenView("Time's UP At :" + std::to_string(store().getInt("megamode")));
        GameOver();
        return;
    }
    show(ExtraTimePanel, true);
    extralivecheck = true;
}

void GameManager::ExtraTimeYes() {
    show(ExtraTimePanel, false);
    Timer += kExtraTime;
    setTimeScale(1.0f);
    setVolume(1.0f);
    // update() cleared this flag when the time ran out. Without arming it again, the added 30
    // seconds could end without a failure.
    Gameover = true;
}

// Refusing ends the level: the panel goes down first and GameOver() then slows the time again.
void GameManager::ExtraTimeNo() {
    setTimeScale(1.0f);
    show(ExtraTimePanel, false);
    GameOver();
}

void GameManager::FreeCash_Fun() {
    // Without a network there is neither cash nor an ad.
    if (!Engine::current().platform().networkReachable()) return;
    addToCash(kFreeCash);
    AddsCalling::Show_Rewarded_Ads();
}

void GameManager::RateUs() { AddsCalling::Show_Rating(); }

// A coroutine that resumes after its caller has returned, so the name is taken by value; a
// reference could dangle across the wait.
Routine GameManager::Loading(std::string levelName) {
    Engine& e = Engine::current();
    // Reset before the wait as well, since 2.5 s of game time at the paused scale would take 2500
    // real seconds.
    e.time().setTimeScale(1.0f);
    show(loading, true);
    co_await wait(2.5);
    // Set a second time because update() keeps running during the wait, and a time-out in it would
    // slow and mute the game again.
    e.time().setTimeScale(1.0f);
    e.audio().setListenerVolume(1.0f);
    e.scenes().loadScene(levelName);
}

// --- Context actions. ---

void GameManager::playCutscene(Cutscene cutscene) {
    // Looked up on each call, so both an unset object and one without the component end in the
    // error below.
    TimelineController* controller =
        TimeLtlineController ? TimeLtlineController->getComponent<TimelineController>() : nullptr;
    if (!controller) {
        // Logged once under its key, since many actions ask for cutscenes and each would repeat
        // the message.
        Log::errorOnce("GameManager.noTimelineController",
                       "GameManager: TimeLtlineController carries no TimelineController; cutscenes do not play.");
        return;
    }
    // Play() takes no argument, so the cutscene has to be chosen before it is called.
    controller->Cutscene = cutscene;
    controller->Play();
}

// The panel has no field of its own; it is found as the parent of the MissionBrief label and is
// null when that label is unset.
GameObject* GameManager::taskPanel() const { return MissionBrief ? MissionBrief->gameObject().parent() : nullptr; }

// The negative test comes before the cast, which would otherwise turn -1 into a huge child index.
GameObject* GameManager::levelNode() const {
    return currentLevel >= 0 ? childOf(levels, static_cast<std::size_t>(currentLevel)) : nullptr;
}

// Goes from the camera rig through its pivot to the camera by child index, so reordering those
// children breaks it.
Camera* GameManager::playerCamera() const {
    return cameraOn(childOf(childOf(playerCam, layout::playerRig::kPivot), layout::playerRig::kCamera));
}

// Moves the navigation HUD to the node being steered and gives it the matching camera. Does
// nothing when hudNavSys is unset.
void GameManager::attachNavigation(GameObject& node, Camera* camera) {
    if (!hudNavSys) return;
    hudNavSys->setParent(&node);
    hudNavSys->transform().setPosition(Vec3::zero());
    if (auto* system = hudNavSys->getComponent<HudNavigationSystem>()) {
        system->playerCamera = camera;
        system->playerNode = &node;
        // Comes last so that the system starts over with the new camera and node.
        system->reinitialize();
    }
}

// Raises the panel and books its lowering 7 seconds later.
void GameManager::raiseTaskPanel() {
    if (GameObject* panel = taskPanel())
        if (auto* animator = panel->getComponent<Animator>()) animator->setBool("up", true);
    // Set even when the panel has no animator, so TaskInfoUpDown() keeps alternating.
    taskInfoUp = true;
    invoke(&GameManager::TaskAutoDown, kTaskPanelSeconds);
}

void GameManager::showTaskText(const std::string& term) {
    t1 = translate(term);
    if (MissionBrief) MissionBrief->text = t1;
}

void GameManager::ActionBtn_Fun() {
    // The player's own Conditioner comes first, and the shared instance stands in when none was
    // found in awake().
    Conditioner* conditioner = Pl_Conditioner ? Pl_Conditioner.get() : Conditioner::instance.get();
    if (!conditioner || !conditioner->colObj) return;
    GameObject* zone = &conditioner->colObj->gameObject();
    // Kept after the press: the wardrobe finds its model and camera under col, and ExitCarBtnFun()
    // finds the car as its parent.
    col = zone;
    // A zone name without an action yields null and nothing runs, but the button is hidden all the
    // same.
    if (ZoneAction action = zoneActionFor(zone->name())) action({*this, *zone, *conditioner});
    show(Actionbtn, false);
}

void GameManager::Door_Fun() {
    Conditioner* conditioner = Pl_Conditioner ? Pl_Conditioner.get() : Conditioner::instance.get();
    if (!conditioner || !conditioner->colObj) return;
    GameObject* door = &conditioner->colObj->gameObject();
    col = door;
    // The two door kinds are built differently: a "Door" carries its own animator, while a
    // "DoorInternal" is moved by the one on its parent.
    if (door->name() == "Door") {
        if (auto* animator = door->getComponent<Animator>()) animator->setBool("open", true);
        setBoxColliderEnabled(door->child(layout::door::kLeaf), false);
        setBoxColliderEnabled(door, false);
    } else if (door->name() == "DoorInternal") {
        GameObject* frame = door->parent();
        if (frame)
            if (auto* animator = frame->getComponent<Animator>()) animator->setBool("openInternal", true);
        setBoxColliderEnabled(door, false);
        // The frame may be null here; setBoxColliderEnabled() does nothing then.
        setBoxColliderEnabled(frame, false);
    }
    show(doorBtn, false);
}

void GameManager::ExitCarBtnFun(int car) {
    // Relies on col still being the enter zone used to get in, whose parent is the car. Another
    // action or door press in between would change it.
    GameObject* vehicle = col ? col->parent() : nullptr;
    if (car == 1 || car == 2) {
        playCutscene(car == 1 ? Cutscene::ExitCar1 : Cutscene::ExitCar2);
        if (!vehicle) {
            Log::error("GameManager.ExitCarBtnFun: no car enter zone was used; the player stays where they are.");
        } else {
            setCarControl(vehicle, false);
            GameObject* exitPoint = nullptr;
            // The two cars keep their exit point in different component types, so the number
            // decides which one to ask for.
            if (car == 1) {
                if (auto* conditioner = vehicle->getComponent<CarConditioner>()) exitPoint = conditioner->playerPos.get();
            } else if (auto* conditioner = vehicle->getComponent<CarConditioner1>()) {
                exitPoint = conditioner->playerPos.get();
            }
            placeAt(Player.get(), exitPoint);
        }
    }
    // Runs for any number, even without a vehicle, so the navigation returns to the player in each
    // case.
    if (Player) attachNavigation(*Player, playerCamera());
}

// Toggles the lights of car1. HornON flips even when no lights are found.
void GameManager::HornBtn_Fun() {
    CarConditioner* conditioner = car1 ? car1->getComponent<CarConditioner>() : nullptr;
    GameObject* lights = conditioner ? conditioner->Lights.get() : nullptr;
    if (!HornON) {
        show(lights, true);
        HornON = true;
    } else {
        show(lights, false);
        HornON = false;
    }
}

// Card 2 is the right one. The answer appears after a delay, but a wrong choice is counted at
// once, so the delayed call already sees the new count.
void GameManager::CheckId(int card) {
    if (card == 2) {
        Log::info("true");
        invoke(&GameManager::TrueId, 3.0f);
    } else {
        wrongId += 1;
        invoke(&GameManager::ChoosePanelSliderFalse, 3.5f);
    }
}

void GameManager::TrueId() {
    show(childOf(IdChoosePanel, layout::idPanel::kScanningSlider), false);
    show(childOf(IdChoosePanel, layout::idPanel::kWrongCard), false);
    show(childOf(IdChoosePanel, layout::idPanel::kResult), true);
}

// The first wrong card makes wrongId 1 and only shows the notice. The second makes it 2 and also
// books the failure, which comes 3.5 + 2 = 5.5 seconds after that choice.
void GameManager::ChoosePanelSliderFalse() {
    show(childOf(IdChoosePanel, layout::idPanel::kScanningSlider), false);
    if (wrongId > 0) show(childOf(IdChoosePanel, layout::idPanel::kWrongCard), true);
    if (wrongId > 1) LevelFailedAfterTime();
}

void GameManager::TaskInfoUpDown() {
    if (!taskInfoUp) raiseTaskPanel();
    else TaskAutoDown();
}

// Both the toggle and the timed call end here; lowering a panel that is already down changes
// nothing.
void GameManager::TaskAutoDown() {
    if (GameObject* panel = taskPanel())
        if (auto* animator = panel->getComponent<Animator>()) animator->setBool("up", false);
    taskInfoUp = false;
}

void GameManager::TaskDownInInvoke() { invoke(&GameManager::TaskAutoDown, kTaskPanelSeconds); }

void GameManager::SetPlayer_Pos_Rot(Ref<GameObject> node) { placeAt(Player.get(), node.get()); }

// Turns the walking controls on for true and off for false. Only the images are switched, so the
// stick and its panel stay active as objects.
void GameManager::Player_Cnt_ActiveFalse(bool a) {
    // Done before the early return, so the run button follows even when GamePlayControls is unset.
    show(runBtn, a);
    if (!GamePlayControls) return;
    if (GameObject* stick = GamePlayControls->child(layout::walkingControls::kStick))
        if (auto* image = stick->getComponent<Image>()) {
            image->setEnabled(a);
            image->raycastTarget = a;
        }
    if (auto* image = GamePlayControls->getComponent<Image>()) image->setEnabled(a);
}

void GameManager::Player_Run(bool run) {
    if (PlayerAnim) PlayerAnim->setBool("IsRun", run);
}

// --- In-level wardrobe. ---

const std::vector<int>* GameManager::pricesOf(const std::string& category) const {
    if (category == "Shirts") return &ShirtsPrices;
    if (category == "Pents") return &PentsPrices;
    if (category == "Tie") return &TiePrices;
    if (category == "Shoes") return &ShoesPrices;
    if (category == "Hats") return &HatsPrices;
    return nullptr;
}

// Previews item a of a category on the wardrobe model and offers the matching button. It works
// only while col is the wardrobe zone.
void GameManager::Stuff_Fun(int a, std::string obj) {
    GameObject* model = childOf(col, layout::wardrobeZone::kModel);
    GameObject* category = model ? model->findChild(obj) : nullptr;
    // Tested before anything is hidden, so a bad request leaves the model dressed as it was. The
    // negative test guards the cast after it.
    if (!category || a < 0 || !category->child(static_cast<std::size_t>(a))) {
        Log::error("GameManager.Stuff_Fun: the wardrobe model has no item " + std::to_string(a) + " of \"" + obj + "\".");
        return;
    }
    for (const auto& item : category->children()) item->setActive(false);
    category->child(static_cast<std::size_t>(a))->setActive(true);

    // All three start hidden, so each path below shows just what fits this item.
    show(childOf(CustomizationPanel, layout::wardrobePanel::kBuyButton), false);
    show(childOf(CustomizationPanel, layout::wardrobePanel::kPriceTag), false);
    show(childOf(CustomizationPanel, layout::wardrobePanel::kWearButton), false);

    const std::vector<int>* prices = pricesOf(obj);
    if (prices && static_cast<std::size_t>(a) >= prices->size()) {
        Log::error("GameManager.Stuff_Fun: no price for item " + std::to_string(a) + " of \"" + obj + "\".");
        // Leaves the item on view but without buttons, and stuff_Index and stuff_name keep the
        // previous choice.
        return;
    }
    if (prices) {
        // An owned item can be worn; any other shows its price and the buy button. A category
        // without a price list shows neither.
        if (store().getInt(wardrobe::ownedKey(obj, a)) == 1) {
            show(childOf(CustomizationPanel, layout::wardrobePanel::kWearButton), true);
        } else {
            show(childOf(CustomizationPanel, layout::wardrobePanel::kBuyButton), true);
            show(childOf(CustomizationPanel, layout::wardrobePanel::kPriceTag), true);
            if (GameObject* tag = childOf(childOf(CustomizationPanel, layout::wardrobePanel::kPriceTag), layout::wardrobePanel::kLabel))
                if (auto* label = tag->getComponent<Text>()) label->text = std::to_string((*prices)[static_cast<std::size_t>(a)]);
        }
    }
    // Select_Stuff() and Buy_Stuff() take no arguments and work on this pair, so it is set only
    // once the item has passed the checks.
    stuff_Index = a;
    stuff_name = obj;
}

void GameManager::Select_Stuff() {
    // The category name is itself the store key, so a name that is no category must not be
    // written.
    if (wardrobe::isCategory(stuff_name)) store().setInt(stuff_name, stuff_Index);
    show(childOf(CustomizationPanel, layout::wardrobePanel::kWearButton), false);
}

void GameManager::Buy_Stuff() {
    ProgressStore& s = store();
    const std::vector<int>* prices = pricesOf(stuff_name);
    if (prices) {
        // The index is checked again because it may not come from a completed preview.
        if (stuff_Index < 0 || static_cast<std::size_t>(stuff_Index) >= prices->size()) {
            Log::error("GameManager.Buy_Stuff: no price for item " + std::to_string(stuff_Index) + " of \"" +
                       stuff_name + "\"; nothing bought.");
            return;
        }
        const int price = (*prices)[static_cast<std::size_t>(stuff_Index)];
        // Having exactly the price is enough: 300 in cash buys an item for 300 and leaves 0, while
        // 299 opens the panel.
        if (s.getInt("Cash") < price) {
            show(NotEnoughCashPanel, true);
        } else {
            s.setInt(wardrobe::ownedKey(stuff_name, stuff_Index), 1);
            // A bought item is also put on, without a separate press of the wear button.
            s.setInt(stuff_name, stuff_Index);
            addToCash(-price);
            show(childOf(CustomizationPanel, layout::wardrobePanel::kBuyButton), false);
            show(childOf(CustomizationPanel, layout::wardrobePanel::kPriceTag), false);
        }
    }
    // Refreshed after a refusal as well as after a purchase, from the stored balance.
    if (GameObject* cash = childOf(childOf(CustomizationPanel, layout::wardrobePanel::kCashDisplay), layout::wardrobePanel::kLabel))
        if (auto* label = cash->getComponent<Text>()) label->text = std::to_string(s.getInt("Cash"));
}

// Leaves the wardrobe by undoing its view: the player, their camera and the walking controls
// return, and the model and camera under col are hidden.
void GameManager::CustomizeBackFunc() {
    show(Player, true);
    show(childOf(col, layout::wardrobeZone::kModel), false);
    show(childOf(col, layout::wardrobeZone::kCamera), false);
    show(playerCam, true);
    Player_Cnt_ActiveFalse(true);
    show(CustomizationPanel, false);
    show(childOf(CustomizationPanel, layout::wardrobePanel::kItemScreen), false);
    if (currentLevel == 0) {
        // Dressing up is the first level's last task; it always leaves in uniform.
        ProgressStore& s = store();
        // Overrides whatever was chosen in the wardrobe. All four items are among those start()
        // marks as owned.
        s.setInt("Shirts", 1);
        s.setInt("Pents", 1);
        s.setInt("Tie", 0);
        s.setInt("Shoes", 0);
        LevelUpAfterTime();
    }
}

// Binds members to the names they are looked up by. Renaming a member in C++ is harmless as long
// as its string here stays the same.
PD_REFLECT(GameManager) {
    r.field("currentLevel", &GameManager::currentLevel)
        .field("Timer", &GameManager::Timer)
        .field("Gameover", &GameManager::Gameover)
        .field("TimeCounter", &GameManager::TimeCounter)
        .field("extralivecheck", &GameManager::extralivecheck)
        .field("taskInfoUp", &GameManager::taskInfoUp)
        .field("col", &GameManager::col)
        .field("stuff_Index", &GameManager::stuff_Index)
        .field("stuff_name", &GameManager::stuff_name)
        .field("wrongId", &GameManager::wrongId)
        .field("HornON", &GameManager::HornON)
        .field("t1", &GameManager::t1)
        .field("t2", &GameManager::t2)
        .field("PlayerAnim", &GameManager::PlayerAnim)
        .field("Pl_Conditioner", &GameManager::Pl_Conditioner)
        .field("Player", &GameManager::Player)
        .field("car1", &GameManager::car1)
        .field("car2", &GameManager::car2)
        .field("carPosOnce", &GameManager::carPosOnce)
        .field("CarPosHomeReturn", &GameManager::CarPosHomeReturn)
        .field("carPosFromMarket", &GameManager::carPosFromMarket)
        .field("carPosToClues", &GameManager::carPosToClues)
        .field("carPosFromClues", &GameManager::carPosFromClues)
        .field("carCam1", &GameManager::carCam1)
        .field("carCam2", &GameManager::carCam2)
        .field("playerCam", &GameManager::playerCam)
        .field("levels", &GameManager::levels)
        .field("TimeLtlineController", &GameManager::TimeLtlineController)
        .field("MissionBrief", &GameManager::MissionBrief)
        .field("StartObjective", &GameManager::StartObjective)
        .field("MainObjectivePanel", &GameManager::MainObjectivePanel)
        .field("timertxt", &GameManager::timertxt)
        .field("TaskInfo", &GameManager::TaskInfo)
        .field("ObjectiveTasks", &GameManager::ObjectiveTasks)
        .field("times", &GameManager::times)
        .field("Env", &GameManager::Env)
        .field("winterStuff", &GameManager::winterStuff)
        .field("winterGround", &GameManager::winterGround)
        .field("summerGround", &GameManager::summerGround)
        .field("christmassTask", &GameManager::christmassTask)
        .field("santaHats", &GameManager::santaHats)
        .field("hudNavSys", &GameManager::hudNavSys)
        .field("playerDialougesTexts", &GameManager::playerDialougesTexts)
        .field("Fade", &GameManager::Fade)
        .field("MainCamera", &GameManager::MainCamera)
        .field("Indicator", &GameManager::Indicator)
        .field("wayPointCount", &GameManager::wayPointCount)
        .field("MaxWayPoints", &GameManager::MaxWayPoints)
        .field("GameWinPanel", &GameManager::GameWinPanel)
        .field("GameFailedPanel", &GameManager::GameFailedPanel)
        .field("PausePanel", &GameManager::PausePanel)
        .field("SkipPanel", &GameManager::SkipPanel)
        .field("ExtraTimePanel", &GameManager::ExtraTimePanel)
        .field("loading", &GameManager::loading)
        .field("Actionbtn", &GameManager::Actionbtn)
        .field("doorBtn", &GameManager::doorBtn)
        .field("CarExitBtn", &GameManager::CarExitBtn)
        .field("runBtn", &GameManager::runBtn)
        .field("GamePlayControls", &GameManager::GamePlayControls)
        .field("car_controls", &GameManager::car_controls)
        .field("IdChoosePanel", &GameManager::IdChoosePanel)
        .field("CustomizationPanel", &GameManager::CustomizationPanel)
        .field("NotEnoughCashPanel", &GameManager::NotEnoughCashPanel)
        .field("ShirtsPrices", &GameManager::ShirtsPrices)
        .field("PentsPrices", &GameManager::PentsPrices)
        .field("TiePrices", &GameManager::TiePrices)
        .field("ShoesPrices", &GameManager::ShoesPrices)
        .field("HatsPrices", &GameManager::HatsPrices);
    // Makes the handlers callable by name, including those that take arguments. Helpers such as
    // playCutscene() and showTaskText() are not listed, so they can be reached only from C++.
    r.method("Timer_Stop", &GameManager::Timer_Stop)
        .method("Timer_Start", &GameManager::Timer_Start)
        .method("FadeActiveFalse", &GameManager::FadeActiveFalse)
        .method("LevelCompletefunction", &GameManager::LevelCompletefunction)
        .method("LevelCompleteStuff", &GameManager::LevelCompleteStuff)
        .method("LevelUpAfterTime", &GameManager::LevelUpAfterTime)
        .method("GameOver", &GameManager::GameOver)
        .method("LevelFailedAfterTime", &GameManager::LevelFailedAfterTime)
        .method("Next", &GameManager::Next)
        .method("Restart", &GameManager::Restart)
        .method("Menu", &GameManager::Menu)
        .method("Pause", &GameManager::Pause)
        .method("Resume", &GameManager::Resume)
        .method("TimeResume", &GameManager::TimeResume)
        .method("SkipOpen", &GameManager::SkipOpen)
        .method("SkipYes", &GameManager::SkipYes)
        .method("ExtraTimeFunction", &GameManager::ExtraTimeFunction)
        .method("ExtraTimeYes", &GameManager::ExtraTimeYes)
        .method("ExtraTimeNo", &GameManager::ExtraTimeNo)
        .method("FreeCash_Fun", &GameManager::FreeCash_Fun)
        .method("RateUs", &GameManager::RateUs)
        .method("ActionBtn_Fun", &GameManager::ActionBtn_Fun)
        .method("Door_Fun", &GameManager::Door_Fun)
        .method("ExitCarBtnFun", &GameManager::ExitCarBtnFun)
        .method("HornBtn_Fun", &GameManager::HornBtn_Fun)
        .method("CheckId", &GameManager::CheckId)
        .method("TrueId", &GameManager::TrueId)
        .method("ChoosePanelSliderFalse", &GameManager::ChoosePanelSliderFalse)
        .method("TaskInfoUpDown", &GameManager::TaskInfoUpDown)
        .method("TaskAutoDown", &GameManager::TaskAutoDown)
        .method("TaskDownInInvoke", &GameManager::TaskDownInInvoke)
        .method("SetPlayer_Pos_Rot", &GameManager::SetPlayer_Pos_Rot)
        .method("Player_Cnt_ActiveFalse", &GameManager::Player_Cnt_ActiveFalse)
        .method("Player_Run", &GameManager::Player_Run)
        .method("Stuff_Fun", &GameManager::Stuff_Fun)
        .method("Select_Stuff", &GameManager::Select_Stuff)
        .method("Buy_Stuff", &GameManager::Buy_Stuff)
        .method("CustomizeBackFunc", &GameManager::CustomizeBackFunc);
}

}  // namespace pd
