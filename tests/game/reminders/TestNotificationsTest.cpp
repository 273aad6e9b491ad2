/*
 * Plays out leaving and reopening the game to check the reminder that leaving schedules. Each test
 * launches an engine over the fixture's folder, takes the focus away, lets hours of game clock
 * pass in a few long frames, and then looks at what is pending or shown. Pending reminders are
 * read back through the folder, not the engine, so a later launch in the same folder can see what
 * an earlier one left. The holder must be instantiated and stepped once before the focus changes,
 * which launch() takes care of.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

#include "content/scenes/SceneHooks.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/services/notifications/LocalNotifications.h"
#include "engine/ui/Text.h"
#include "game/ads/AddIds.h"
#include "game/reminders/TestNotifications.h"
#include "tests/engine/json/TestFolder.h"

namespace pd {
namespace {

// Must match the default list in launch() in content and order, because lastIndex() is used to
// index into it.
const std::vector<std::string> kTexts{"Your shift is waiting", "Patrol time", "A new case"};

class TestNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setEcho(false); }
    void TearDown() override { Log::setEcho(true); }

    // A launch of the game with the reminder holder made from its template.
    std::unique_ptr<Engine> launch(const std::string& texts = R"(["Your shift is waiting","Patrol time","A new case"])") {
        auto engine = std::make_unique<Engine>();
        engine->platform().persistentDataPath = folder.path();
        engine->settings().set("reminders.marker", "from-reminder");
        engine->settings().set("reminders.texts", texts);
        // The template has to be registered before it can be instantiated below, and the settings
        // are in place before either.
        content::registerNotificationTemplate(*engine);
        engine->scenes().registerScene("Splash", 0, [](Scene&) {});
        engine->scenes().loadScene(0);
        engine->scenes().endOfFrame();
        engine->templates().instantiate("Notification");
        // One frame lets the new holder start up before a test uses it.
        engine->step(1.0 / 60);
        return engine;
    }
    // The holder is looked up among the persistent scene's roots, so it is expected to outlive
    // scene changes. Throwing makes a lost holder fail the test instead of handing back a null.
    static TestNotifications& holder(Engine& engine) {
        for (const auto& root : engine.scenes().persistentScene().roots())
            if (auto* h = root->getComponent<TestNotifications>()) return *h;
        throw std::runtime_error("no reminder holder survived");
    }
    std::size_t shownLines(std::size_t from) const {
        std::size_t count = 0;
        for (const std::string& line : Log::linesSince(from))
            if (line.find(LocalNotifications::kShownLogPrefix) != std::string::npos) ++count;
        return count;
    }
    // Away from the game for `seconds` of its clock, in a few long frames.
    static void away(Engine& engine, double seconds) {
        // For 600 seconds this makes six frames of 100 seconds each.
        for (int i = 0; i < 6; ++i) engine.step(seconds / 6);
    }

    test::TestFolder folder{"pd-reminders"};
};

TEST_F(TestNotificationsTest, LeavingSchedulesOneReminderAndComingBackWithinTenMinutesCancelsIt) {
    auto engine = launch();
    const std::size_t from = Log::lineCount();
    engine->applicationFocus(false);
    auto pending = LocalNotifications::pendingIn(folder.path());
    ASSERT_EQ(pending.size(), 1u);
    TestNotifications& h = holder(*engine);
    EXPECT_EQ(pending[0].title, AddIds::AppName);
    EXPECT_EQ(pending[0].text, kTexts[static_cast<std::size_t>(h.lastIndex())]);
    EXPECT_EQ(h.lastMessage(), pending[0].text);
    EXPECT_EQ(pending[0].data, "from-reminder");
    EXPECT_EQ(pending[0].channel, "channel_id");
    EXPECT_TRUE(pending[0].smallIcon.empty() && pending[0].largeIcon.empty());
    const double wallNow =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    // The due time is wall clock time, three hours or 10800 seconds ahead. Five seconds of slack
    // cover the time the test itself takes.
    EXPECT_NEAR(pending[0].fireAt, wallNow + 3 * 3600, 5.0);

    // Exactly ten minutes, the far edge of the span that still cancels. The four hours after the
    // return go past the original due time, so a reminder that was merely hidden would show up.
    away(*engine, 600);
    engine->applicationFocus(true);
    away(*engine, 4 * 3600);
    EXPECT_TRUE(LocalNotifications::pendingIn(folder.path()).empty());
    EXPECT_EQ(shownLines(from), 0u);
}

TEST_F(TestNotificationsTest, StayingAwayThreeHoursShowsOneReminderWithTheTitleAndOneText) {
    auto engine = launch();
    const std::size_t from = Log::lineCount();
    engine->applicationFocus(false);
    // Stops at 10740 seconds, a minute short of the three hours. The next 120 seconds pass 10800,
    // so the reminder must appear in that stretch and only once.
    away(*engine, 3 * 3600 - 60);
    EXPECT_EQ(shownLines(from), 0u);
    away(*engine, 120);
    ASSERT_EQ(shownLines(from), 1u);
    const auto& shown = holder(*engine).notifications().shown();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, AddIds::AppName);
    EXPECT_NE(std::find(kTexts.begin(), kTexts.end(), shown[0].text), kTexts.end());
    engine->applicationFocus(true);
    EXPECT_EQ(shownLines(from), 1u);
}

TEST_F(TestNotificationsTest, EachLeaveDrawsItsTextAtRandom) {
    auto engine = launch();
    // A fixed seed makes the twelve draws the same on each run.
    engine->random().seed(7);
    std::vector<std::string> drawn;
    for (int i = 0; i < 12; ++i) {
        engine->applicationFocus(false);
        drawn.push_back(holder(*engine).lastMessage());
        engine->applicationFocus(true);
    }
    for (const auto& text : drawn) EXPECT_NE(std::find(kTexts.begin(), kTexts.end(), text), kTexts.end()) << text;
    std::sort(drawn.begin(), drawn.end());
    // unique() only drops neighbours that are equal, hence the sort before it. What remains is the
    // number of different texts, which must be at least two.
    EXPECT_GT(std::unique(drawn.begin(), drawn.end()) - drawn.begin(), 1) << "the text is drawn at random";
}

TEST_F(TestNotificationsTest, WithNoTextsNothingIsScheduled) {
    // An empty list, text that is no JSON and a list without strings must all end the same way:
    // nothing pending and a line in the log.
    for (const std::string& texts : {std::string("[]"), std::string("not a list"), std::string("[1, 2]")}) {
        auto engine = launch(texts);
        const std::size_t from = Log::lineCount();
        engine->applicationFocus(false);
        EXPECT_TRUE(LocalNotifications::pendingIn(folder.path()).empty()) << texts;
        EXPECT_TRUE(Log::containsSince("no reminder scheduled", from)) << texts;
    }
}

TEST_F(TestNotificationsTest, OpeningTheGameFromTheReminderShowsTheMarker) {
    {
        // The inner scopes destroy each engine before the next step, so only the folder carries
        // the reminder from one launch to another.
        auto engine = launch();
        EXPECT_EQ(holder(*engine).openText->text, "");
        engine->applicationFocus(false);
        away(*engine, 3 * 3600 + 60);
    }
    ASSERT_TRUE(LocalNotifications::tapLatestShown(folder.path()));
    {
        auto engine = launch();
        EXPECT_EQ(holder(*engine).openText->text, "from-reminder");
    }
    // A third launch without a new tap shows no marker, so the tap counts for one launch only.
    auto engine = launch();
    EXPECT_EQ(holder(*engine).openText->text, "");
}

}  // namespace
}  // namespace pd
