/*
 * Covers how a level ends and what it leaves in the store: the countdown, the time-out, extra
 * time, winning, failing, skipping, moving on and pausing, along with free cash. Each test loads a
 * level through the fixture, calls the manager's methods and reads panels, time scale, sound and
 * stored values. Progress lives in the store and survives the reload, while the manager is
 * replaced by a new one.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace pd {
namespace {

using testing::GameplayFixture;

class GameManagerOutcome : public ::testing::Test {
protected:
    void start(int level = 1) {
        engine.store().setInt("CurentLevel", level);
        f.load();
        gm = f.manager;
        gm->MainObjectivePanel->setActive(false);  // read and closed: the countdown runs
    }
    ProgressStore& store() { return engine.store(); }
    Engine engine;
    GameplayFixture f{engine};
    GameManager* gm = nullptr;
};

TEST_F(GameManagerOutcome, CountdownLabelAndRedBelowTen) {
    start();
    struct Case { float timer; const char* shown; };
    // The time is rounded to whole seconds before it is split into minutes: 179.6 becomes 180 and
    // shows 3:00, 59.6 shows 1:00 and not 0:60, and 125.4 shows 2:05.
    for (Case c : {Case{125.4f, "2:05"}, Case{70.2f, "1:10"}, Case{179.6f, "3:00"}, Case{59.6f, "1:00"},
                   Case{600.0f, "10:00"}}) {
        // The frame takes its 1/60 s off before the label is written, so that much is added in
        // advance and the label shows the case's own value.
        gm->Timer = c.timer + 1.0f / 60.0f;
        f.frames(1);
        EXPECT_EQ(f.timer->text, c.shown) << c.timer;
    }
    EXPECT_EQ(f.timer->color, Color::white());
    // Leaves 10.05 s after the frame, just on the white side of the limit.
    gm->Timer = 10.0f + 1.0f / 60.0f + 0.05f;
    f.frames(1);
    EXPECT_EQ(f.timer->color, Color::white()) << "10 s is not below 10";
    gm->Timer = 9.9f;
    f.frames(1);
    EXPECT_EQ(f.timer->color, Color::red());
    gm->ExtraTimeYes();
    f.frames(1);
    // The extra time is added to what was left. A plain reset to 30 would already be below 30
    // after this frame.
    EXPECT_GT(gm->Timer, 30.0f);
    EXPECT_EQ(f.timer->color, Color::red()) << "the label stays red";
    for (Case c : {Case{9.4f, "0:09"}, Case{0.3f, "0:00"}}) {
        gm->Timer = c.timer + 1.0f / 60.0f;
        f.frames(1);
        EXPECT_EQ(f.timer->text, c.shown) << c.timer;
    }
}

TEST_F(GameManagerOutcome, CountdownStopsOnWinAndWhileTimerStopped) {
    start();
    float before = gm->Timer;
    gm->Timer_Stop();
    f.seconds(1);
    EXPECT_FLOAT_EQ(gm->Timer, before);
    gm->Timer_Start();
    f.seconds(1);
    EXPECT_NEAR(gm->Timer, before - 1.0f, 1e-3f);
    // Only the panel is shown, without a real win, so the countdown must stop because this panel
    // is active.
    gm->GameWinPanel->setActive(true);
    before = gm->Timer;
    f.seconds(1);
    EXPECT_FLOAT_EQ(gm->Timer, before);
}

// Gameover reads the other way round from its name: true means a time-out can still fail the
// level, false means it has already done so. ExtraTimeYes sets it back to true.
TEST_F(GameManagerOutcome, TimeOutFailsOnceUntilExtraTimeRearmsIt) {
    start();
    // The level starts muted, so without this the check for silence after the time-out would pass
    // even if nothing had changed the volume.
    engine.audio().setListenerVolume(1.0f);
    gm->Timer = 0.5f;
    f.seconds(1);
    EXPECT_TRUE(gm->GameFailedPanel->activeSelf());
    EXPECT_EQ(f.timer->text, "0:00");
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.001f);
    EXPECT_FLOAT_EQ(engine.audio().listenerVolume(), 0.0f);
    EXPECT_FALSE(gm->Gameover);

    // No second time-out while disarmed: the panel closed stays closed.
    gm->GameFailedPanel->setActive(false);
    gm->Timer = 0.0f;
    f.frames(5);
    EXPECT_FALSE(gm->GameFailedPanel->activeSelf());

    gm->ExtraTimeFunction();
    EXPECT_TRUE(gm->ExtraTimePanel->activeSelf());
    gm->ExtraTimeYes();
    EXPECT_FALSE(gm->ExtraTimePanel->activeSelf());
    EXPECT_TRUE(gm->Gameover);
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_FLOAT_EQ(engine.audio().listenerVolume(), 1.0f);
    // The timer stood at zero, so the grant gives 30 s: no failure after 29 s, failure by 30.5 s.
    f.seconds(29);
    EXPECT_FALSE(gm->GameFailedPanel->activeSelf());
    f.seconds(1.5);
    EXPECT_TRUE(gm->GameFailedPanel->activeSelf()) << "a later time-out fails again";

    // The offer is made once: the second request reports and fails.
    gm->GameFailedPanel->setActive(false);
    gm->ExtraTimeFunction();
    EXPECT_FALSE(gm->ExtraTimePanel->activeSelf());
    EXPECT_TRUE(gm->GameFailedPanel->activeSelf());
}

// Refusing ends like a time-out, with the failed panel up and time slowed to 0.001, even though
// the countdown still had time left.
TEST_F(GameManagerOutcome, ExtraTimeRefusedFails) {
    start();
    gm->ExtraTimeFunction();
    gm->ExtraTimeNo();
    EXPECT_FALSE(gm->ExtraTimePanel->activeSelf());
    EXPECT_TRUE(gm->GameFailedPanel->activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.001f);
}

TEST_F(GameManagerOutcome, WinPaysAndUnlocks) {
    struct Case {
        bool cashStored; int cash; int level; int unlocked; int cashAfter; int unlockedAfter;
    };
    constexpr int kMax = std::numeric_limits<int>::max();
    // A win pays 300. A store without cash counts as 300, giving 600, while a stored 0 gives 300,
    // so missing and zero differ. The unlocked level rises only if the level just won was the
    // highest one: 2 of 2 gives 3, 2 of 5 stays 5. Near the int limit the sum is capped instead of
    // overflowing.
    for (Case c : {Case{false, 0, 2, 2, 600, 3}, Case{true, 0, 2, 5, 300, 5}, Case{true, 100, 4, 4, 400, 5},
                   Case{true, kMax - 100, 1, 1, kMax, 2}}) {
        SCOPED_TRACE(c.cash);
        Engine e;
        if (c.cashStored) e.store().setInt("Cash", c.cash);
        e.store().setInt("CurentLevel", c.level);
        e.store().setInt("UnlockedLevel", c.unlocked);
        GameplayFixture g(e);
        g.load();
        // Slowed on purpose, so that the check for 1.0 shows the win restoring normal time.
        e.time().setTimeScale(0.001f);
        g.manager->LevelCompletefunction();
        EXPECT_EQ(e.store().getInt("Cash"), c.cashAfter);
        EXPECT_EQ(e.store().getInt("UnlockedLevel"), c.unlockedAfter);
        EXPECT_TRUE(g.manager->GameWinPanel->activeSelf());
        EXPECT_FLOAT_EQ(e.time().timeScale(), 1.0f);
    }
}

TEST_F(GameManagerOutcome, DelayedWinAndFailRunTwoSecondsLater) {
    start();
    gm->LevelUpAfterTime();
    f.seconds(1.9);
    EXPECT_FALSE(gm->GameWinPanel->activeSelf());
    f.seconds(0.2);
    EXPECT_TRUE(gm->GameWinPanel->activeSelf());
    // No cash was stored before, so the first win leaves 300 + 300. The pay arrives together with
    // the panel, after the wait.
    EXPECT_EQ(store().getInt("Cash"), 600);

    gm->LevelFailedAfterTime();
    f.seconds(1.9);
    EXPECT_FALSE(gm->GameFailedPanel->activeSelf());
    f.seconds(0.2);
    EXPECT_TRUE(gm->GameFailedPanel->activeSelf());
}

// The new level is stored at once, but the reload waits between 2.4 and 2.6 s. Until then the old
// manager remains the current instance.
TEST_F(GameManagerOutcome, NextStoresTheFollowingLevelThenReloadsAfterTheWait) {
    start(8);
    gm->Next();
    EXPECT_EQ(store().getInt("CurentLevel"), 9);
    EXPECT_TRUE(gm->loading->activeSelf());
    f.seconds(2.4);
    EXPECT_EQ(GameManager::instance.get(), gm);
    f.seconds(0.2);
    ASSERT_TRUE(GameManager::instance);
    // From here gm names the manager of the scene before the reload, so the test goes through
    // instance instead.
    EXPECT_NE(GameManager::instance.get(), gm);
    EXPECT_EQ(GameManager::instance->currentLevel, 9);

    // After level 9 the next one is not fixed, but has to lie between 1 and 7. Many rounds give a
    // stray value the chance to show up, and 9 is stored again each time because Next overwrites
    // it.
    for (int i = 0; i < 40; ++i) {
        store().setInt("CurentLevel", 9);
        GameManager::instance->Next();
        int next = store().getInt("CurentLevel");
        EXPECT_GE(next, 1);
        EXPECT_LE(next, 7);
    }
}

TEST_F(GameManagerOutcome, SkipAdvancesAndUnlocksAtOnce) {
    start(3);
    // Skipping level 3 raises this from 7 to 8: unlike a win, a skip unlocks one more level even
    // if the skipped one was not the highest. The reload follows within a frame, without the wait
    // that Next has.
    store().setInt("UnlockedLevel", 7);
    gm->SkipYes();
    EXPECT_EQ(store().getInt("CurentLevel"), 4);
    EXPECT_EQ(store().getInt("UnlockedLevel"), 8);
    EXPECT_TRUE(gm->loading->activeSelf());
    f.frames(1);
    ASSERT_TRUE(GameManager::instance);
    EXPECT_EQ(GameManager::instance->currentLevel, 4);

    store().setInt("CurentLevel", 9);
    store().setInt("UnlockedLevel", 9);
    GameManager::instance->SkipYes();
    int level = store().getInt("CurentLevel");
    EXPECT_TRUE(level >= 1 && level <= 7) << level;
    EXPECT_EQ(store().getInt("UnlockedLevel"), 9) << "skipping the last level unlocks nothing";
}

TEST_F(GameManagerOutcome, PauseResumeAndFreeCash) {
    start();
    EXPECT_FLOAT_EQ(engine.audio().listenerVolume(), 0.0f) << "started muted";
    gm->Pause();
    EXPECT_TRUE(gm->PausePanel->activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.001f);
    gm->Resume();
    EXPECT_FALSE(gm->PausePanel->activeSelf());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    // Resume sets full volume and does not return to the earlier value, which was 0 here.
    EXPECT_FLOAT_EQ(engine.audio().listenerVolume(), 1.0f);

    // Free cash needs a network: the balance stays at 50 while offline and becomes 350 once
    // connected. At one below the int limit the same 300 is cut to fit.
    store().setInt("Cash", 50);
    engine.platform().reachability = NetworkReachability::NotReachable;
    gm->FreeCash_Fun();
    EXPECT_EQ(store().getInt("Cash"), 50);
    engine.platform().reachability = NetworkReachability::ViaLocalArea;
    gm->FreeCash_Fun();
    EXPECT_EQ(store().getInt("Cash"), 350);
    store().setInt("Cash", std::numeric_limits<int>::max() - 1);
    gm->FreeCash_Fun();
    EXPECT_EQ(store().getInt("Cash"), std::numeric_limits<int>::max()) << "a balance at the limit stays there";
}

TEST_F(GameManagerOutcome, FadePanelHidesTwoAndAHalfSecondsAfterItShows) {
    start();
    // The panel is shown by hand, so hiding it must follow from its being shown, whichever code
    // did that.
    gm->Fade->setActive(true);
    f.seconds(2.4);
    EXPECT_TRUE(gm->Fade->activeSelf());
    f.seconds(0.2);
    EXPECT_FALSE(gm->Fade->activeSelf());
}

}  // namespace
}  // namespace pd
