/*
 * Runs a whole engine with two small registered scenes and checks when a scene change really takes
 * effect. Recorder components write their callbacks into one shared journal, and the tests compare
 * that journal with the active scene after a known number of frames. A load call only files a
 * request; the switch happens at the end of a frame, so a test has to step the engine before it
 * looks for the new scene. Refused loads, objects that outlive a scene change and template
 * instances are checked on the same setup.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace pd {
namespace {

using testing::Journal;
using testing::Recorder;

class SceneManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().registerScene("One", 0, [this](Scene& s) {
            s.createRoot("OneRoot").addComponent<Recorder>(journal, "one");
        });
        // Two is given as a list of builders, which a background load runs one per frame; a plain
        // load runs both within the same frame end.
        engine.scenes().registerScene("Two", 1, std::vector<SceneBuilder>{
            [this](Scene& s) { s.createRoot("TwoA").addComponent<Recorder>(journal, "twoA"); },
            [this](Scene& s) { s.createRoot("TwoB").addComponent<Recorder>(journal, "twoB"); }});
        // The load is only a request until endOfFrame carries it out, so without the second call
        // the test bodies would start with no active scene One.
        engine.scenes().loadScene(0);
        engine.scenes().endOfFrame();
    }
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
};

TEST_F(SceneManagerTest, SynchronousLoadSwitchesAtTheEndOfTheFrame) {
    engine.step(1.0 / 60);
    ASSERT_TRUE(engine.scenes().loadScene("Two"));
    EXPECT_EQ(engine.scenes().activeScene()->name(), "One");
    journal.clear();
    engine.step(1.0 / 60);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Two");
    EXPECT_EQ(engine.scenes().activeScene()->buildIndex(), 1);
    // The old scene's callbacks end before the new one wakes.
    Journal expected{"one:update", "one:late", "one:gui", "one:disable", "one:destroy",
                     "twoA:awake", "twoA:enable", "twoB:awake", "twoB:enable"};
    Journal lifecycle;
    // Fixed updates are left out because their number in a frame follows from the fixed time step,
    // not from the scene switch under test.
    for (const auto& e : journal)
        if (e.find(":fixed") == std::string::npos) lifecycle.push_back(e);
    EXPECT_EQ(lifecycle, expected);
}

TEST_F(SceneManagerTest, BackgroundLoadReportsEachBuiltStageThenSwitches) {
    auto load = engine.scenes().loadSceneAsync("Two");
    ASSERT_TRUE(load);
    EXPECT_FLOAT_EQ(load->progress(), 0.0f);
    engine.step(1.0 / 60);
    // Building accounts for the first 0.9 of the progress: one of two stages gives 0.9 * 1/2 =
    // 0.45, and both give 0.9.
    EXPECT_FLOAT_EQ(load->progress(), 0.45f);
    EXPECT_TRUE(testing::filtered(journal, "twoA").empty()) << "a staged scene gets no callbacks";
    engine.step(1.0 / 60);
    EXPECT_FLOAT_EQ(load->progress(), 0.9f);
    // The first frame that sees 0.9 still shows the old scene, with its
    // loading text at 100; the switch follows at the end of the next one.
    engine.step(1.0 / 60);
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(engine.scenes().activeScene()->name(), "One");
    engine.step(1.0 / 60);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(engine.scenes().activeScene()->name(), "Two");
    EXPECT_EQ(testing::filtered(journal, "twoB:awake").size(), 1u);
}

TEST_F(SceneManagerTest, UnknownScenesAreRefusedWithALogLine) {
    std::size_t before = Log::lineCount();
    EXPECT_FALSE(engine.scenes().loadScene("Nowhere"));
    EXPECT_EQ(engine.scenes().loadSceneAsync("Nowhere"), nullptr);
    EXPECT_FALSE(engine.scenes().loadScene(42));
    EXPECT_TRUE(Log::containsSince("'Nowhere' couldn't be loaded", before));
    engine.step(1.0 / 60);
    EXPECT_EQ(engine.scenes().activeScene()->name(), "One");
}

TEST_F(SceneManagerTest, PersistentObjectsSurviveSceneChanges) {
    GameObject& keeper = engine.scenes().activeScene()->findRoot("OneRoot")->createChild("Keeper");
    engine.dontDestroyOnLoad(keeper);  // moves its root
    // The Ref turns false once its object is destroyed, so it can be tested after the switch,
    // where a plain pointer could dangle.
    Ref<GameObject> root = engine.scenes().persistentScene().findRoot("OneRoot");
    ASSERT_TRUE(root);
    engine.scenes().loadScene("Two");
    engine.step(1.0 / 60);
    EXPECT_TRUE(root);
    EXPECT_TRUE(root->activeInHierarchy());
    // The persistent scene comes last, so a search meets objects of the loaded scene first.
    EXPECT_EQ(engine.scenes().searchOrder().back(), &engine.scenes().persistentScene());
}

TEST_F(SceneManagerTest, TemplatesAreNamedCloneAndUnknownOnesRefused) {
    engine.templates().add("Thing", [](GameObject& root) { root.createChild("Part"); });
    GameObject* made = engine.templates().instantiate("Thing");
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name(), "Thing(Clone)");
    EXPECT_NE(made->findChild("Part"), nullptr);
    EXPECT_EQ(made->scene(), engine.scenes().activeScene());
    std::size_t before = Log::lineCount();
    EXPECT_EQ(engine.templates().instantiate("Missing"), nullptr);
    EXPECT_TRUE(Log::containsSince("'Missing' not found", before));
}

}  // namespace
}  // namespace pd
