/*
 * Plays cutscenes through a manager and a controller and checks what the skip button, the view
 * switch and the event hooks do around them. The controller has its chosen entry played from the
 * manager's list, where the index picks the asset, the director starts it and the skip button gets
 * a listener; it can also play an asset of its own on another director. One manager at a time
 * holds the shared Instance, and a newcomer gets it only when the post is empty.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Button.h"
#include "game/world/cutscenes/Cutscene.h"
#include "game/world/cutscenes/TimelineController.h"
#include "game/world/cutscenes/TimelineEvents.h"
#include "game/world/cutscenes/TimelineManager.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace pd {
namespace {

using testing::stepFrames;

// A scene with one manager, its director and as many equally long assets as a test asks for. The
// references are filled in between beginBuild and endBuild, so they are in place when the build
// ends.
struct CutsceneScene {
    Engine engine;
    TimelineManager* manager = nullptr;
    TimelineController* controller = nullptr;
    PlayableDirector* director = nullptr;
    Button* skip = nullptr;
    std::vector<TimelineAsset*> assets;
    int sceneClicks = 0;

    explicit CutsceneScene(int assetCount, double duration = 10.0) {
        engine.beginBuild();
        GameObject& root = engine.createObject("Timelines");
        director = &root.addComponent<PlayableDirector>();
        manager = &root.addComponent<TimelineManager>();
        controller = &root.addComponent<TimelineController>();
        manager->playableDirector = director;
        for (int i = 0; i < assetCount; ++i) {
            auto& asset = root.createChild("Asset" + std::to_string(i)).addComponent<TimelineAsset>();
            asset.duration = duration;
            assets.push_back(&asset);
            manager->Custscens.push_back(&asset);
        }
        skip = &engine.createObject("Skip").addComponent<Button>();
        // This persistent listener stands for one set up in the scene; the manager must leave it
        // alone when it replaces its own runtime listener.
        skip->onClick.persistent().add([this] { ++sceneClicks; });
        manager->SkipButton = skip;
        engine.endBuild();
    }
};

TEST(TimelineManager, ControllerPlaysTheRequestedEntryAndClampsPastTheEnd) {
    CutsceneScene s(20);
    ASSERT_EQ(TimelineManager::Instance(), s.manager);
    s.controller->Cutscene = Cutscene::WakeUp;
    s.controller->Play();
    EXPECT_EQ(s.director->playing(), s.assets[2]);
    s.controller->Cutscene = Cutscene::EatingBreakFast;  // 21 with 20 assets
    s.controller->Play();
    EXPECT_EQ(s.director->playing(), s.assets[19]);
    s.manager->PlayFromTimelines(-3);
    EXPECT_EQ(s.director->playing(), s.assets[0]);
}

TEST(TimelineManager, EveryPlayLeavesOneRuntimeSkipListenerBesideTheSceneOnes) {
    CutsceneScene s(22);
    s.manager->PlayFromTimelines(Cutscene::Clue1);
    s.manager->PlayFromTimelines(3);  // second request in the same frame wins
    EXPECT_EQ(s.director->playing(), s.assets[3]);
    // Had both plays left a listener, one press would run the skip twice.
    EXPECT_EQ(s.skip->onClick.runtimeListenerCount(), 1u);

    stepFrames(s.engine, 30);  // 0.5 s into a 10 s cutscene
    ASSERT_TRUE(s.skip->press());
    EXPECT_EQ(s.sceneClicks, 1);
    // Skipping jumps to one second before the end, 10 - 1 = 9. Thirty frames later the time is
    // about 9.5, and 35 more carry it past 10.
    EXPECT_NEAR(s.director->time(), 9.0, 1e-9);
    stepFrames(s.engine, 30);
    EXPECT_TRUE(s.director->isPlaying()) << "the last second still plays";
    stepFrames(s.engine, 35);
    EXPECT_FALSE(s.director->isPlaying());
}

TEST(TimelineManager, ViewSwitchAndRoundTrip) {
    CutsceneScene s(1);
    GameObject& player = s.engine.createObject("Player");
    GameObject& camera = s.engine.createObject("CutsceneCamera");
    camera.setActive(false);
    GameObject& hud = s.engine.createObject("Hud");
    GameObject& bars = s.engine.createObject("Bars");
    bars.setActive(false);
    s.manager->Player = &player;
    s.manager->CutsceneCamera = &camera;
    // The null entry must be passed over in both directions of the switch.
    s.manager->CutscenesHideObjects = {&hud, nullptr};
    s.manager->CutscenesShowObject = {&bars};

    s.manager->isTimeLine(true);
    EXPECT_FALSE(player.activeSelf());
    EXPECT_TRUE(camera.activeSelf());
    EXPECT_FALSE(hud.activeSelf());
    EXPECT_TRUE(bars.activeSelf());
    s.manager->Init();
    EXPECT_TRUE(player.activeSelf());
    EXPECT_FALSE(camera.activeSelf());
    EXPECT_TRUE(hud.activeSelf());
    EXPECT_FALSE(bars.activeSelf());
}

TEST(TimelineManager, FirstLiveManagerKeepsThePostUntilItIsGone) {
    CutsceneScene s(1);
    GameObject& second = s.engine.createObject("Second");
    second.addComponent<TimelineManager>();
    stepFrames(s.engine, 1);
    EXPECT_EQ(TimelineManager::Instance(), s.manager);
    // The post falls empty at once, with no frame stepped. The second manager found it taken when
    // it was added and does not try again; the third gets it because it is empty by then.
    s.engine.destroy(s.manager->gameObject());
    EXPECT_EQ(TimelineManager::Instance(), nullptr) << "the later manager, still live, did not take the post";
    EXPECT_FALSE(second.isDestroyed());
    GameObject& third = s.engine.createObject("Third");
    auto& next = third.addComponent<TimelineManager>();
    EXPECT_EQ(TimelineManager::Instance(), &next);
}

TEST(TimelineController, OverrideAssetPlaysOnTheGivenPlayerAndSkipsToItsEnd) {
    CutsceneScene s(1, 4.0);
    GameObject& mine = s.engine.createObject("Mine");
    auto& myDirector = mine.addComponent<PlayableDirector>();
    auto& own = mine.addComponent<TimelineAsset>();
    own.duration = 5.0;
    s.controller->OverideThisTimeline = &own;

    // Only log lines written after this point count, so an earlier warning cannot pass the test.
    std::size_t from = Log::lineCount();
    s.controller->PlayThisTimeline(&myDirector);
    EXPECT_EQ(myDirector.playing(), &own);
    EXPECT_TRUE(Log::containsSince("NoSkipButtton", from)) << "plays without a skip button, but says so";

    s.controller->SkipButton = s.skip;
    s.controller->PlayThisTimeline(&myDirector);
    EXPECT_EQ(s.skip->onClick.runtimeListenerCount(), 1u);
    s.skip->press();
    // The controller's own skip lands 0.2 seconds short of the end, not the manager's one second.
    // The long decimals are 0.2 as a float widened to double; a plain 4.8 would fail this tight
    // comparison.
    EXPECT_DOUBLE_EQ(myDirector.time(), 5.0 - 0.20000000298023224);
}

TEST(TimelineEvents, StartAndEndFollowTheObjectsActivation) {
    Engine engine;
    std::vector<std::string> journal;
    GameObject& object = engine.createObject("Events");
    // Switched off before the component is added, so the journal is still empty when the loop
    // makes its first entry.
    object.setActive(false);
    auto& events = object.addComponent<TimelineEvents>();
    events.OnTimelineStart.add([&] { journal.push_back("start"); });
    events.OnTimelineEnd.add([&] { journal.push_back("end"); });
    for (int i = 0; i < 2; ++i) {
        object.setActive(true);
        object.setActive(false);
    }
    EXPECT_EQ(journal, (std::vector<std::string>{"start", "end", "start", "end"}));

    // Another event object, with empty lists, runs nothing of the first one's.
    GameObject& silent = engine.createObject("Silent");
    silent.addComponent<TimelineEvents>();
    silent.setActive(false);
    silent.setActive(true);
    EXPECT_EQ(journal.size(), 4u);
}

}  // namespace
}  // namespace pd
