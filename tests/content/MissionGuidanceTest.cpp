// A first-time player can follow every mission: before each task, the place
// of that task carries a shown navigation marker and an off-screen arrow,
// and the task text says something. The test walks each mission through its
// real zones and buttons (cars are put into their stop zones).

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "app/common/GameSession.h"
#include "app/common/ObjectPath.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneManager.h"
#include "engine/services/hudnav/HudNavigationElement.h"
#include "engine/services/hudnav/HudNavigationSystem.h"
#include "engine/services/indicator/OffScreenIndicator.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/gameplay/Conditioner.h"
#include "game/gameplay/GameManager.h"

namespace pd {
namespace {

// How a step is carried out. Action and Door put the player in the zone and press the matching
// button, Drive puts the car there, and WalkIn only places the player, with no button to press.
enum class Do { Action, Door, Drive, WalkIn };

// One task of a mission. The two paths differ where the marker sits on one object and the zone on
// another, as with car1 and its CarEnter1.
struct Step {
    const char* marked;  // the place that must carry the marker
    const char* zone;    // where the task is done
    Do what;
    double wait;         // seconds to let the task's cutscene play
};

struct Mission {
    // Counted from 0, while the scene paths count from 1: level 4 is played under /Levels/Level5.
    int level;
    const char* mode;
    // In order of play. It must not be empty, since the test reads the first step before its loop.
    std::vector<Step> steps;
};

const char* const kCar1 = "GameManager.car1";
const char* const kEnter1 = "GameManager.car1/CarEnter1";
// Where the player waits between tries at an action button, about 707 units from the origin.
const Vec3 kFarAway{500, 0, 500};

// Level 0 is listed in both modes, and its Winter version starts with two extra tasks at the
// Christmas decorations. Levels 1 to 9 appear once each, odd ones in Winter and even ones in
// Summer.
const std::vector<Mission>& missions() {
    // A local static is built on the first call, so the list is ready when the suite below asks
    // for it, whatever the order in which globals are set up.
    static const std::vector<Mission> all = {
        {0, "Winter", {{"/Levels/Level1/ChristmasTask/Bulbs", "/Levels/Level1/ChristmasTask/Bulbs", Do::Action, 0},
                       {"/Levels/Level1/ChristmasTask/ChristmasTree", "/Levels/Level1/ChristmasTask/ChristmasTree", Do::Action, 0},
                       {"/Levels/Level1/BreakfastTasks/MakeBreakFast", "/Levels/Level1/BreakfastTasks/MakeBreakFast", Do::Action, 3.1},
                       {"/Levels/Level1/BreakfastTasks/TrayPickSpot/Tray_Pick", "/Levels/Level1/BreakfastTasks/TrayPickSpot/Tray_Pick", Do::Action, 0},
                       {"/Levels/Level1/Kitchen/Table/Tray_Point", "/Levels/Level1/Kitchen/Table/Tray_Point", Do::Action, 3.1},
                       {"/Env/Home/Customize", "/Env/Home/Customize", Do::Action, 0}}},
        {0, "Summer", {{"/Levels/Level1/BreakfastTasks/MakeBreakFast", "/Levels/Level1/BreakfastTasks/MakeBreakFast", Do::Action, 3.1},
                       {"/Levels/Level1/BreakfastTasks/TrayPickSpot/Tray_Pick", "/Levels/Level1/BreakfastTasks/TrayPickSpot/Tray_Pick", Do::Action, 0},
                       {"/Levels/Level1/Kitchen/Table/Tray_Point", "/Levels/Level1/Kitchen/Table/Tray_Point", Do::Action, 3.1},
                       {"/Env/Home/Customize", "/Env/Home/Customize", Do::Action, 0}}},
        {1, "Winter", {{kCar1, kEnter1, Do::Action, 2.2}, {"/Levels/Level2/CarStop", "/Levels/Level2/CarStop", Do::Drive, 2.2},
                       {"/Env/PoliceStation/Door", "/Env/PoliceStation/Door", Do::Door, 0},
                       {"/Levels/Level2/OfficeRoom", "/Levels/Level2/OfficeRoom", Do::Action, 5.2}}},
        {2, "Summer", {{kCar1, kEnter1, Do::Action, 2.2}, {"/Levels/Level3/Level3CarStop", "/Levels/Level3/Level3CarStop", Do::Drive, 8.2}}},
        {3, "Winter", {{kCar1, kEnter1, Do::Action, 2.2}, {"/Levels/Level4/Level4CarStop", "/Levels/Level4/Level4CarStop", Do::Drive, 5.2}}},
        {4, "Summer", {{kCar1, kEnter1, Do::Action, 2.2}, {"/Levels/Level5/CarStop", "/Levels/Level5/CarStop", Do::Drive, 2.2},
                       {"/Env/CrimeSceneHouse/Door", "/Env/CrimeSceneHouse/Door", Do::Door, 0},
                       {"/Levels/Level5/Clue1", "/Levels/Level5/Clue1", Do::Action, 3.1},
                       {"/Env/CrimeSceneHouse/Stairs/DoorInternal", "/Env/CrimeSceneHouse/Stairs/DoorInternal", Do::Door, 0},
                       {"/Levels/Level5/Clue2", "/Levels/Level5/Clue2", Do::Action, 5.2}}},
        {5, "Winter", {{kCar1, kEnter1, Do::Action, 2.2}, {"/Levels/Level6/CarStop", "/Levels/Level6/CarStop", Do::Drive, 2.2},
                       {"/Env/PoliceStation/Door", "/Env/PoliceStation/Door", Do::Door, 0},
                       {"/Levels/Level6/ScanningDesk", "/Levels/Level6/ScanningDesk", Do::Action, 0}}},
        {6, "Summer", {{kCar1, kEnter1, Do::Action, 2.2}, {"/Levels/Level7/CarStop", "/Levels/Level7/CarStop", Do::Drive, 2.2},
                       {"/Levels/Level7/ThiefArea/Reach", "/Levels/Level7/ThiefArea/Reach", Do::WalkIn, 3.2},
                       {"/Levels/Level7/ThiefArea/Thief", "/Levels/Level7/ThiefArea/Thief/gangster2", Do::Action, 5.2}}},
        {7, "Winter", {{kCar1, kEnter1, Do::Action, 2.2}, {"/Levels/Level8/CarStop", "/Levels/Level8/CarStop", Do::Drive, 2.2},
                       {"/Levels/Level8/ReachLvl8", "/Levels/Level8/ReachLvl8", Do::WalkIn, 5.2}}},
        {8, "Summer", {{"GameManager.car2", "GameManager.car2/CarEnter2", Do::Action, 2.2},
                       {"/Levels/Level9/CarStopLvl9", "/Levels/Level9/CarStopLvl9", Do::Drive, 5.2}}},
        {9, "Winter", {{kCar1, kEnter1, Do::Action, 2.2}, {"/Levels/Level10/CarStop", "/Levels/Level10/CarStop", Do::Drive, 2.2},
                       {"/Env/Home/Door", "/Env/Home/Door", Do::Door, 0},
                       {"/Levels/Level10/Dinner", "/Levels/Level10/Dinner", Do::Action, 6.2}}},
    };
    return all;
}

// Gives each mission a newly launched session, so nothing in memory carries over from the mission
// before.
class MissionGuidance : public ::testing::TestWithParam<Mission> {
protected:
    void SetUp() override {
        Log::setEcho(false);
        SessionOptions options;
        options.dataFolder = ::testing::TempDir() + "policeday-guidance-" + std::to_string(getpid());
        // The path depends only on the process id, so missions run in one process share it.
        // Emptying it here keeps one mission's saved progress out of the next.
        std::filesystem::remove_all(options.dataFolder);
        options.dataRoot = POLICEDAY_SOURCE_DIR "/data";
        options.freshData = true;
        session = std::make_unique<GameSession>(options);
        session->launch();
    }
    void TearDown() override { session->shutdown(); }

    // A failed lookup is recorded as a test failure but still returns null, so callers test the
    // pointer before using it.
    GameObject* at(const std::string& path) {
        PathResult found = resolveObjectPath(session->engine(), path);
        EXPECT_NE(found.object, nullptr) << path << ": " << found.error;
        return found.object;
    }
    void press(const Ref<GameObject>& button, const char* what) {
        Button* b = button ? button->getComponent<Button>() : nullptr;
        // The order of the conditions matters: a null button gives a null `b`, which stops the
        // chain before `button` is used, and press() is tried only on an active button. A failed
        // ASSERT leaves this helper only, and the test that called it goes on.
        ASSERT_TRUE(b && button->activeInHierarchy() && b->press()) << what << " was not there to press";
    }

    // The ring under the marker is where a player stops: its middle and
    // every point of its outer edge must bring the button of the task there
    // (the action button, or the door button at a door).
    // Between tries the player steps back to `away`: from the place before,
    // as a player comes, so every try enters the task's zone afresh.
    void expectButtonAllOverTheRing(GameManager& m, GameObject& marked, GameObject& zone, const Ref<GameObject>& button,
                                    Vec3 away) {
        const float r = HudNavigationElement::kRingRadius;
        // The middle, four points on the axes and two on a diagonal. The factor 0.7071 is about
        // one over the square root of two, so the diagonal points also lie at distance r from the
        // middle.
        const std::vector<Vec3> offsets = {{0, 0, 0},   {r, 0, 0},  {-r, 0, 0},    {0, 0, r},
                                           {0, 0, -r},  {r * 0.7071f, 0, r * 0.7071f},
                                           {-r * 0.7071f, 0, -r * 0.7071f}};
        for (const Vec3& offset : offsets) {
            m.Player->transform().setPosition(away);
            session->runFrames(2);
            // The marker's place is read again for each try, after the frames have run, rather
            // than once before the loop.
            Vec3 centre = marked.getComponent<HudNavigationElement>()->groundPosition();
            // Only x and z come from the marker; the player is put at height 0.
            m.Player->transform().setPosition(Vec3{centre.x, 0, centre.z} + offset);
            session->runFrames(2);
            EXPECT_TRUE(button->activeInHierarchy())
                << "no " << button->name() << " " << offset.x << "," << offset.z << " from the marker";
            // A visible button is not enough, since it could belong to a neighbouring zone. The
            // collider held by the player's Conditioner must sit on this very zone, and no
            // collider at all counts as a failure too.
            auto* player = m.Player->getComponent<Conditioner>();
            ASSERT_NE(player, nullptr);
            EXPECT_EQ(player->colObj ? &player->colObj->gameObject() : nullptr, &zone)
                << "the action would not act on the task's zone";
        }
        // Leaves the player outside the zone, so the caller's own step into it is a fresh entry as
        // well.
        m.Player->transform().setPosition(away);
        session->runFrames(2);
    }

    std::unique_ptr<GameSession> session;
};

// Heading in degrees about the vertical, 0 along +Z.
float headingOf(Vec3 direction) { return std::atan2(direction.x, direction.z) * 57.29578f; }
// remainder() folds the difference into -180 to 180 degrees, so headings on either side of the
// wrap compare properly: 179 and -179 differ by 358, which folds to -2 and gives a gap of 2.
float headingGap(Vec3 a, Vec3 b) { return std::fabs(std::remainder(headingOf(a) - headingOf(b), 360.0f)); }

// The view stands behind the player and looks their way whenever the player
// is back on foot, so "forwards" on the keys and the stick is forwards.
void expectViewBehindPlayer(const GameManager& m, const char* when) {
    // With the player or the camera missing or inactive there is no view on foot to judge, so the
    // check is skipped. That lets the test call it after each step, whatever state the step left
    // behind.
    if (!m.Player || !m.Player->activeInHierarchy() || !m.playerCam || !m.playerCam->activeInHierarchy()) return;
    // Headings use only x and z, so a camera that tilts down at the player still passes. Up to 3
    // degrees of turn are tolerated.
    EXPECT_LT(headingGap(m.playerCam->transform().forward(), m.Player->transform().forward()), 3.0f)
        << "the view looks away from the player's way " << when;
}

// Plays one mission from start to win. Each pass of the loop first checks the guidance for the
// coming task, then does the task and waits for its cutscene, so the next pass finds the marker
// where the game has moved it.
TEST_P(MissionGuidance, EveryTaskPlaceIsMarkedFacedAndTheMissionIsWon) {
    const Mission& mission = GetParam();
    ProgressStore& store = session->engine().store();
    // The mission is chosen through the store, so these values must be written before the scene is
    // loaded.
    store.setString("Mode", mission.mode);
    store.setInt("CurentLevel", mission.level);
    store.setInt("UnlockedLevel", mission.level);
    // Starting from nothing makes the final balance equal to what the mission paid.
    store.setInt("Cash", 0);
    session->engine().scenes().loadScene("GamePlayMain");
    session->runFrames(2);
    GameManager* m = GameManager::instance.get();
    ASSERT_NE(m, nullptr);
    session->runSeconds(6.0);  // any opening cutscene

    // Set off forwards: the player faces the first place, the view behind them.
    if (GameObject* first = at(mission.steps.front().marked)) {
        // From the player to the place. Its length and height do not matter, since only the
        // heading is compared.
        const Vec3 way = first->transform().position() - m->Player->transform().position();
        EXPECT_LT(headingGap(m->Player->transform().forward(), way), 3.0f) << "the player starts facing away from the first place";
    }
    expectViewBehindPlayer(*m, "at the start");

    for (const Step& step : mission.steps) {
        SCOPED_TRACE(step.zone);
        GameObject* marked = at(step.marked);
        GameObject* zone = at(step.zone);
        ASSERT_TRUE(marked && zone);
        auto* system = m->hudNavSys->getComponent<HudNavigationSystem>();
        // Read before the task is done, because finishing it is what should move the marker on.
        std::vector<HudNavigationElement*> shown = system->visibleElements();
        // An ASSERT rather than an EXPECT, since the next line reads the first element and needs
        // it to exist.
        ASSERT_EQ(shown.size(), 1u) << "one place at a time";
        EXPECT_EQ(&shown.front()->gameObject(), marked);
        EXPECT_TRUE(m->Indicator->getComponent<OffScreenIndicator>()->hasIndicator(*marked));
        EXPECT_FALSE(m->MissionBrief->text.empty());

        switch (step.what) {
        case Do::Drive: {
            // In the mission table only level 8 is driven in car2.
            GameObject* car = at(mission.level == 8 ? "GameManager.car2" : kCar1);
            // The car is set down in the stop zone instead of being steered there, and a few
            // frames then let the zone notice it.
            car->transform().setPosition(zone->transform().position());
            session->runFrames(3);
            // Pressed only when the stop offers it, so a stop that shows no exit button passes
            // through here without a failure.
            if (m->CarExitBtn && m->CarExitBtn->activeInHierarchy()) press(m->CarExitBtn, "the exit button");
            break;
        }
        case Do::Action:
        case Do::Door:
            // At a door the player steps back to where the previous task left them, not to the far
            // spot, so the door is tried from the side they really come from. The position is
            // passed by value, so it stays the same while the helper moves the player.
            expectButtonAllOverTheRing(*m, *marked, *zone, step.what == Do::Action ? m->Actionbtn : m->doorBtn,
                                       step.what == Do::Action ? kFarAway : m->Player->transform().position());
            // The ring check ends with the player away from the zone, so both cases go on to the
            // walk-in below, which brings them back before the button is pressed.
            [[fallthrough]];
        case Do::WalkIn:
            // Uses the zone's own position, which may differ from that of the marked object
            // checked above.
            m->Player->transform().setPosition(zone->transform().position());
            session->runFrames(3);
            if (step.what == Do::Action) press(m->Actionbtn, "the action button");
            if (step.what == Do::Door) press(m->doorBtn, "the door button");
            break;
        }
        session->runSeconds(step.wait);
        expectViewBehindPlayer(*m, "after the task and its cutscene");
    }
    // The last task's own panel, where there is one.
    if (m->CustomizationPanel->activeInHierarchy()) {
        press(m->CustomizationPanel->findChild("BackButton"), "the wardrobe's back button");
        session->runSeconds(2.1);
    }
    if (m->IdChoosePanel->activeInHierarchy()) {
        // Children 0 and 5 are taken by position, so a change in the order of this panel's
        // children breaks these two presses.
        press(m->IdChoosePanel->child(0)->findChild("Card2"), "card 2");
        session->runSeconds(3.1);
        press(m->IdChoosePanel->child(5)->findChild("DoneButton"), "the result's button");
    }
    EXPECT_TRUE(m->GameWinPanel->activeInHierarchy());
    // Each mission in the table must pay the same 300, counted from the zero set at the start.
    EXPECT_EQ(store.getInt("Cash"), 300);
    EXPECT_TRUE(m->hudNavSys->getComponent<HudNavigationSystem>()->visibleElements().empty()) << "no marker after the last task";
}

INSTANTIATE_TEST_SUITE_P(AllMissions, MissionGuidance, ::testing::ValuesIn(missions()),
                         [](const ::testing::TestParamInfo<Mission>& info) {
                             // Test names must be unique, and level 0 occurs twice, so the mode is
                             // part of the name: "Level0Winter" and "Level0Summer".
                             return "Level" + std::to_string(info.param.level) + info.param.mode;
                         });

}  // namespace
}  // namespace pd
