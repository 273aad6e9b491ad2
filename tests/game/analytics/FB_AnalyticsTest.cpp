/*
 * Checks how event names are cleaned and when the reporter components write events. The engine's
 * data path points at a test folder, and logged events are read back from there, so the checks see
 * what was stored and not what was called. Scenes are built by a callback and time moves only
 * through fixed steps of a sixtieth of a second.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/firebase/FirebaseAnalytics.h"
#include "game/analytics/FB_Analytics.h"
#include "game/analytics/cu.h"
#include "tests/engine/json/TestFolder.h"

namespace pd {
namespace {

// Digits and dots at the start are dropped, so "3rd try!" becomes "rd_try_". After that, a run of
// other characters becomes one underscore, but each space gets its own: in "Complete Level : 3"
// the space, colon and space give three.
TEST(FB_AnalyticsFilter, CleansEventNames) {
    const std::pair<std::string, std::string> cases[] = {
        {"level_3", "level_3"},
        {"Main Menu", "Main_Menu"},
        {"3rd try!", "rd_try_"},
        {".5 a-b", "_a_b"},
        {"", ""},
        {"0123456789", ""},
        {"Complete Level : 3", "Complete_Level___3"},
        {"two  spaces", "two__spaces"},
        {"x2.5y", "x2_5y"},           // digits and dots stay once a letter came
        {"caf\xC3\xA9 ok", "caf__ok"},  // a UTF-8 letter is one run, then the space
        {"a!!!b", "a_b"},
    };
    for (const auto& [name, cleaned] : cases) EXPECT_EQ(FB_Analytics::Filter(name), cleaned) << "'" << name << "'";
}

class FirebaseReporterTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        engine.platform().persistentDataPath = folder.path();
    }
    void TearDown() override { Log::setEcho(true); }
    void load(const std::function<void(Scene&)>& build) {
        engine.scenes().registerScene("S", 0, build);
        engine.scenes().loadScene(0);
        // Finishes the scene load, so the components are in place before the first step.
        engine.scenes().endOfFrame();
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not
        // lose one: 4.9 seconds gives 294 frames and 0.2 gives 12.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.step(1.0 / 60);
    }
    std::vector<std::string> events() const { return FirebaseAnalytics::loggedEvents(folder.path()); }

    test::TestFolder folder{"pd-firebase-reporter"};
    Engine engine;
};

TEST_F(FirebaseReporterTest, CuSendsLevel3FiveSecondsAfterItStarts) {
    load([](Scene& s) {
        GameObject& o = s.createRoot("Firebase");
        o.addComponent<FB_Analytics>();
        o.addComponent<cu>();
    });
    run(4.9);
    EXPECT_TRUE(events().empty());
    // The total is now 306 frames, or 5.1 seconds, just past the five-second mark that the first
    // check stopped short of.
    run(0.2);
    EXPECT_EQ(events(), std::vector<std::string>{"level_3"});
}

TEST_F(FirebaseReporterTest, WithoutAReporterCuSendsNothing) {
    load([](Scene& s) { s.createRoot("Lonely").addComponent<cu>(); });
    run(6);
    EXPECT_TRUE(events().empty());
}

TEST_F(FirebaseReporterTest, TheFirstReporterOfASceneIsTheInstanceUntilItsSceneGoes) {
    load([](Scene& s) {
        s.createRoot("A").addComponent<FB_Analytics>();
        s.createRoot("B").addComponent<FB_Analytics>();
    });
    engine.step(1.0 / 60);
    ASSERT_TRUE(FB_Analytics::instance);
    // "A" was created first and keeps the role although "B" is in the same scene.
    EXPECT_EQ(FB_Analytics::instance->gameObject().name(), "A");
    engine.scenes().registerScene("Next", 1, [](Scene& s) { s.createRoot("C").addComponent<FB_Analytics>(); });
    engine.scenes().loadScene("Next");
    // Steps are needed for the old scene's reporter to go and the new one to take over as the
    // instance.
    engine.step(1.0 / 60);
    engine.step(1.0 / 60);
    ASSERT_TRUE(FB_Analytics::instance);
    EXPECT_EQ(FB_Analytics::instance->gameObject().name(), "C");
    FB_Analytics::instance->LogScreen("Main Menu");
    EXPECT_EQ(events(), std::vector<std::string>{"Main_Menu"});
}

}  // namespace
}  // namespace pd
