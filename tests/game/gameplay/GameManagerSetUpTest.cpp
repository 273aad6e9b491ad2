/*
 * Checks the scene as it stands right after loading, for each level and season, and for stores
 * that are empty, partly filled or hold a level that cannot be set up. The store is filled first,
 * then the fixture loads the scene, and the manager turns the stored values into positions, texts,
 * markers, scenery and sound. The expected values that differ by level come from a table, those
 * that differ by season are worked out in the test. A refused level must log its error and leave
 * the game idle.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/services/hudnav/HudNavigationElement.h"
#include "engine/services/hudnav/HudNavigationSystem.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace pd {
namespace {

using testing::GameplayFixture;

// The expected state after loading one level, in any season. A marker can be on while its car is
// hidden, as on level 3, so the two are kept as separate fields.
struct LevelRow {
    int level;
    const char* cutscene;  // "" for none
    bool car1Shown;
    bool car1Marker;
    bool car2Marker;
};

// The markers as set-up and the mission guide leave them: car 1 carries the
// marker wherever the mission starts in it, car 2 on level 8.
const LevelRow kLevels[] = {
    {0, "WakeUp", true, false, false},       {1, "", true, true, false},
    {2, "Level3Starting", true, true, false}, {3, "Level4Starting", false, true, false},
    {4, "", true, true, false},              {5, "", true, true, false},
    {6, "TheifSpotted", true, true, false},  {7, "", true, true, false},
    {8, "Level9Starting", true, false, true}, {9, "", true, true, false},
};

// Runs 30 combinations, each with its own engine and store, so nothing carries over from one level
// to the next. The trace text names the level and mode of a failing case.
TEST(GameManagerSetUp, EveryLevelInEverySeason) {
    const float times[] = {240, 150, 150, 150, 240, 200, 300, 150, 150, 200};
    for (const char* mode : {"Winter", "Summer", ""}) {
        for (const LevelRow& row : kLevels) {
            SCOPED_TRACE(std::string("level ") + std::to_string(row.level) + " mode '" + mode + "'");
            Engine engine;
            ProgressStore& store = engine.store();
            store.setInt("CurentLevel", row.level);
            // The empty mode leaves the key out entirely, which tests a store where no season was
            // ever chosen.
            if (*mode) store.setString("Mode", mode);
            store.setString("PlayerName", "Ana");
            GameplayFixture f(engine);
            // Taken before load, so that messages from earlier combinations are not counted for
            // this one.
            std::size_t logFrom = Log::lineCount();
            f.load();
            GameManager& gm = *f.manager;

            EXPECT_EQ(GameManager::instance.get(), &gm);
            EXPECT_EQ(gm.currentLevel, row.level);
            EXPECT_EQ(f.playing(), row.cutscene);
            EXPECT_EQ(f.car1->activeSelf(), row.car1Shown);
            EXPECT_EQ(f.car1Marker->enabled(), row.car1Marker);
            EXPECT_EQ(f.car2Marker->enabled(), row.car2Marker);
            for (int i = 0; i < 10; ++i) EXPECT_EQ(f.levelNodes[i]->activeSelf(), i == row.level);
            // In each level node child 0 marks the player's start and child 1 that of car 1.
            // Reordering these children would move both.
            EXPECT_EQ(f.player->transform().position(), f.levelNodes[row.level]->child(0)->transform().position());
            EXPECT_EQ(f.car1->transform().position(), f.levelNodes[row.level]->child(1)->transform().position());
            EXPECT_FLOAT_EQ(gm.Timer, times[row.level]) << "one frame has run, under the brief";
            EXPECT_TRUE(f.taskPanel->activeSelf());
            EXPECT_TRUE(gm.MainObjectivePanel->activeSelf());
            EXPECT_EQ(f.prisoner->activeSelf(), row.level == 3);
            EXPECT_EQ(f.car1Enter->getComponent<BoxCollider>()->enabled(), row.level != 0);

            // Summer changes the opening only on level 0: breakfast becomes the first task, the
            // Christmas task is hidden and the breakfast group is shown from the start. Other
            // summer levels keep their usual texts.
            const bool summer = std::string(mode) == "Summer";
            const bool breakfastFirst = summer && row.level == 0;
            const auto level = static_cast<std::size_t>(row.level);
            EXPECT_EQ(f.missionBrief->text, breakfastFirst ? "Prepare your breakfast" : gm.TaskInfo[level]);
            EXPECT_EQ(f.startObjective->text, breakfastFirst ? "Prepare breakfast and get ready" : gm.ObjectiveTasks[level]);
            EXPECT_EQ(gm.t1, f.missionBrief->text);
            EXPECT_EQ(f.christmasTask->activeSelf(), !breakfastFirst);
            EXPECT_EQ(f.levelNodes[0]->child(2)->activeSelf(), breakfastFirst);
            EXPECT_EQ(Log::containsSince("Summer loaded!!!", logFrom), summer);
            EXPECT_FALSE(Log::containsSince("Scene builder:", logFrom)) << "every part at its named index";

            Scene* scene = engine.scenes().activeScene();
            // Without a stored season the scene is a mix: fog and the winter extras need "Winter",
            // while the winter ground, the car scenery and the hats stay unless it is "Summer".
            EXPECT_EQ(scene->fog, std::string(mode) == "Winter");
            EXPECT_EQ(f.winterStuff->activeSelf(), std::string(mode) == "Winter");
            EXPECT_EQ(f.summerGround->activeSelf(), summer) << "without a season the scene's own ground stays";
            EXPECT_EQ(f.winterGround->activeSelf(), !summer);
            EXPECT_EQ(f.carScenery1->activeSelf(), !summer);
            EXPECT_EQ(gm.santaHats[0]->activeSelf(), !summer);

            // The stored player name is put in front of these lines during set-up, so it must be
            // stored before load.
            EXPECT_EQ(f.dialogues[0]->text, "Ana: yes, Speaking.");
            EXPECT_EQ(f.dialogues[11]->text, "Ana: It was a Long day.");
            EXPECT_EQ(f.hud->playerNode.get(), f.player);
            EXPECT_EQ(f.hud->gameObject().parent(), f.player);
            EXPECT_EQ(f.hud->playerCamera.get(), gm.playerCam->child(0)->child(0)->getComponent<Camera>());
            EXPECT_GE(f.hud->initializations(), 1);
            EXPECT_FLOAT_EQ(engine.audio().listenerVolume(), 0.0f) << "no Volume_ stored: muted";
        }
    }
}

TEST(GameManagerSetUp, StartingItemsAndSoundFromTheStore) {
    Engine engine;
    // A choice the player has already made must survive: set-up adds the starting items as owned
    // but may not reset the chosen shoes to 0.
    engine.store().setInt("Shoes", 3);
    engine.store().setInt("Volume_", 1);
    GameplayFixture f(engine);
    f.load();
    for (const char* key : {"ShirtsOwned0", "ShirtsOwned1", "PentsOwned0", "PentsOwned1", "TieOwned0", "ShoesOwned0"})
        EXPECT_EQ(engine.store().getInt(key), 1) << key;
    // Hats are not among the starting items, so the first hat must still count as not owned.
    EXPECT_EQ(engine.store().getInt("HatsOwned0"), 0);
    EXPECT_EQ(engine.store().getInt("Shoes"), 3);
    EXPECT_FLOAT_EQ(engine.audio().listenerVolume(), 1.0f);
}

TEST(GameManagerSetUp, AFreshInstallStartsLevelZeroWithShoesZero) {
    Engine fresh;
    GameplayFixture g(fresh);
    g.load();
    // hasKey is checked as well, because getInt also gives 0 for a missing key, as with the hats
    // above, and would not show that set-up wrote the value.
    EXPECT_TRUE(fresh.store().hasKey("Shoes"));
    EXPECT_EQ(fresh.store().getInt("Shoes"), 0);
    EXPECT_EQ(g.manager->currentLevel, 0) << "no CurentLevel stored: level 0";
    EXPECT_EQ(g.playing(), "WakeUp");
}

TEST(GameManagerSetUp, ALevelWithoutSceneDataStopsWithOneError) {
    Engine engine;
    engine.store().setInt("CurentLevel", 7);
    // With 5 passed to the fixture, level 7 has no scene data and must be refused before anything
    // is indexed with it.
    GameplayFixture f(engine, 5);
    std::size_t from = Log::lineCount();
    f.load();
    // The lines are counted, not just searched for, so a message repeated during loading would
    // fail the test.
    int errors = 0;
    for (const std::string& line : Log::linesSince(from))
        if (line.find("level index 7") != std::string::npos) ++errors;
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(f.playing(), "");
    f.seconds(2);
    EXPECT_FALSE(f.manager->GameFailedPanel->activeSelf()) << "no countdown runs on a level that is not set up";
    for (GameObject* node : f.levelNodes) EXPECT_FALSE(node->activeSelf());
}

// The lower end of the same range check: a negative number must be refused as well, not only one
// that is too large.
TEST(GameManagerSetUp, ANegativeStoredLevelIsRefusedToo) {
    Engine engine;
    engine.store().setInt("CurentLevel", -2);
    GameplayFixture f(engine);
    std::size_t from = Log::lineCount();
    f.load();
    EXPECT_TRUE(Log::containsSince("level index -2", from));
    EXPECT_EQ(f.playing(), "");
}

}  // namespace
}  // namespace pd
