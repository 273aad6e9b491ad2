/*
 * Notifications are scheduled against a clock the tests move by hand, and the results are read
 * from the package, its schedule file and the log. Each launch builds a new package on the same
 * folder, so the file is what one run hands to the next. Construction reads the schedule and shows
 * what has already fallen due, initialize(true) cancels what is still pending, and poll shows what
 * comes due during the run. Taps are recorded in the folder from outside the package and picked up
 * at the next start.
 */
#include <gtest/gtest.h>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/services/notifications/LocalNotifications.h"
#include "tests/engine/json/TestFolder.h"

namespace pd {
namespace {

class LocalNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setEcho(false); }
    void TearDown() override { Log::setEcho(true); }

    // One run of the game: the package as a fresh process makes it.
    std::unique_ptr<LocalNotifications> launch() {
        // The clock captures the fixture and reads now at each call, so changing now moves time
        // for a package that is already running.
        return std::make_unique<LocalNotifications>(folder.path(), channel, [this] { return now; });
    }
    bool shownSince(std::size_t from) const { return Log::containsSince(LocalNotifications::kShownLogPrefix, from); }

    test::TestFolder folder{"pd-notifications"};
    NotificationChannel channel{"channel_id", "Default Channel", 4, "Generic notifications"};
    double now = 1'000'000.0;
};

TEST_F(LocalNotificationsTest, ADueNotificationIsShownOnceAndLeavesThePendingList) {
    // initialize(true) comes before send, because it would cancel a notification that was already
    // pending.
    auto package = launch();
    package->initialize(true);
    package->send("Police Day", "Come back", 3 * 3600.0, "", "", "marker");
    ASSERT_EQ(package->pending().size(), 1u);
    EXPECT_EQ(package->pending()[0].channel, "channel_id");
    const std::size_t from = Log::lineCount();
    // Sent at 1,000,000 with a delay of 10,800 seconds, it is due at 1,010,800. At 1,010,799
    // nothing may show; one second later, exactly at the due time, it must. The extra poll after
    // that must not show it again.
    now += 3 * 3600.0 - 1;
    package->poll();
    EXPECT_FALSE(shownSince(from));
    now += 1;
    package->poll();
    package->poll();
    ASSERT_EQ(package->shown().size(), 1u);
    EXPECT_TRUE(package->pending().empty());
    EXPECT_TRUE(Log::containsSince("Notification shown: Police Day: Come back", from));
    // The file is checked too, since an entry left there would be shown again by the next launch.
    EXPECT_TRUE(LocalNotifications::pendingIn(folder.path()).empty());
}

TEST_F(LocalNotificationsTest, TheScheduleOutlivesTheRunAndACancelledOneIsNeverShown) {
    {
        // "first" is sent before initialize(true) and is cancelled by it; "second" is sent after
        // and survives. The scope ends this run before the next one starts.
        auto package = launch();
        package->send("T", "first", 600, "", "", "");
        package->initialize(true);
        package->send("T", "second", 600, "", "", "");
    }
    ASSERT_EQ(LocalNotifications::pendingIn(folder.path()).size(), 1u);
    now += 3600;
    const std::size_t from = Log::lineCount();
    auto next = launch();
    // Fell due while the game was closed: shown at start-up, before the
    // start-up's own cancel can reach it.
    ASSERT_EQ(next->shown().size(), 1u);
    EXPECT_EQ(next->shown()[0].text, "second");
    EXPECT_FALSE(Log::containsSince("Notification shown: T: first", from));
    // The cancel touches pending entries, so the one already shown stays in the list.
    next->initialize(true);
    EXPECT_EQ(next->shown().size(), 1u);
}

TEST_F(LocalNotificationsTest, ATappedNotificationOpensTheNextStartOnly) {
    {
        auto package = launch();
        package->send("T", "text", 10, "", "", "the marker");
        now += 20;
        package->poll();
    }
    // Being shown is not enough: without a recorded tap, a start reports no opening. The temporary
    // package ends with this statement.
    EXPECT_FALSE(launch()->appWasOpenedFromNotification().has_value());
    ASSERT_TRUE(LocalNotifications::tapLatestShown(folder.path()));
    {
        // This start uses up the tap, but the value stays readable for as long as the package
        // lives. The launch after it finds nothing.
        auto opened = launch();
        ASSERT_TRUE(opened->appWasOpenedFromNotification().has_value());
        EXPECT_EQ(*opened->appWasOpenedFromNotification(), "the marker");
    }
    EXPECT_FALSE(launch()->appWasOpenedFromNotification().has_value());
}

TEST_F(LocalNotificationsTest, ATapRecordedWhileTheGameRunsSurvivesItsLaterWrites) {
    auto package = launch();
    package->send("T", "text", 10, "", "", "data");
    now += 20;
    package->poll();
    // The tap goes to the folder behind the running package's back. The send and initialize that
    // follow change the schedule, and writing it from memory alone would lose the tap.
    ASSERT_TRUE(LocalNotifications::tapLatestShown(folder.path()));
    package->send("T", "later", 10, "", "", "");
    package->initialize(true);
    package.reset();
    EXPECT_EQ(launch()->appWasOpenedFromNotification().value_or(""), "data");
}

TEST_F(LocalNotificationsTest, TheChannelIsRegisteredOnFirstUse) {
    auto package = launch();
    // Construction does not register the channel. The two initialize calls that follow must
    // produce one registration line between them.
    EXPECT_FALSE(package->channelRegistered());
    const std::size_t from = Log::lineCount();
    package->initialize(false);
    package->initialize(true);
    EXPECT_TRUE(package->channelRegistered());
    EXPECT_TRUE(Log::containsSince(
        "channel channel_id (\"Default Channel\", importance 4, \"Generic notifications\") registered", from));
    std::size_t registrations = 0;
    for (const std::string& line : Log::linesSince(from))
        if (line.find("registered") != std::string::npos) ++registrations;
    EXPECT_EQ(registrations, 1u);
}

TEST_F(LocalNotificationsTest, AnUnreadableScheduleIsKeptAsideAndTheGameStartsClean) {
    // Four ways to be unreadable: broken JSON, an id of the wrong type, a root that is not an
    // object, and a tap of the wrong type. The second and fourth are valid JSON, so parsing alone
    // does not catch them.
    const std::string bad[] = {"{not json", R"({"nextId":1,"pending":[{"id":"x"}],"shown":[]})", "[]",
                               R"({"nextId":1,"pending":[],"shown":[],"tapped":5})"};
    for (const std::string& text : bad) {
        // Each text gets its own folder, so the count of files set aside starts from zero.
        test::TestFolder scratch("pd-notifications-bad");
        scratch.write(LocalNotifications::kScheduleFileName, text);
        const std::size_t from = Log::lineCount();
        LocalNotifications package(scratch.path(), channel, [this] { return now; });
        EXPECT_TRUE(package.pending().empty()) << text;
        EXPECT_TRUE(Log::containsSince("could not be read", from)) << text;
        int asideCount = 0;
        for (const auto& entry : std::filesystem::directory_iterator(scratch.path()))
            if (entry.path().filename().string().find(".unreadable-") != std::string::npos) {
                ++asideCount;
                std::ifstream in(entry.path());
                std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
                // The old content must be kept exactly as it was, not written out again from what
                // could be parsed.
                EXPECT_EQ(kept, text);
            }
        EXPECT_EQ(asideCount, 1) << text;
        package.send("T", "fresh", 5, "", "", "");
        EXPECT_EQ(LocalNotifications::pendingIn(scratch.path()).size(), 1u) << text;
    }
}

}  // namespace
}  // namespace pd

namespace pd {
namespace {

TEST_F(LocalNotificationsTest, APileOfDueRemindersIsShownAsTheLatestFewAndIdentifiersWrapRound) {
    {
        // A schedule left by a long time away, with its numbering at the limit.
        std::ofstream out(folder.path() + "/" + LocalNotifications::kScheduleFileName);
        out << "{\"nextId\": 2147483647, \"pending\": [";
        // Each entry's due time equals its id, 1 to 100,000, all before the clock's 1,000,000, so
        // the whole pile is due at launch.
        for (int i = 1; i <= 100000; ++i)
            out << (i > 1 ? "," : "") << "{\"id\":" << i << ",\"channel\":\"c\",\"title\":\"T\",\"text\":\"r" << i
                << "\",\"smallIcon\":\"\",\"largeIcon\":\"\",\"data\":\"\",\"fireAt\":" << i << "}";
        // Due at 1e12, this one stays pending and keeps id 1 taken, which the wrap-round below has
        // to step over.
        out << ",{\"id\":1,\"channel\":\"c\",\"title\":\"T\",\"text\":\"later\",\"smallIcon\":\"\","
               "\"largeIcon\":\"\",\"data\":\"\",\"fireAt\":1e12}";
        out << "], \"shown\": []}\n";
    }
    const std::size_t from = Log::lineCount();
    auto package = launch();
    EXPECT_TRUE(Log::containsSince("100000 reminders fell due together; showing the 20 latest", from));
    ASSERT_EQ(package->shown().size(), 20u);
    // The 20 latest are r99981 to r100000, listed with the newest last.
    EXPECT_EQ(package->shown().back().text, "r100000");
    ASSERT_EQ(package->pending().size(), 1u);
    EXPECT_EQ(package->pending()[0].text, "later");

    // INT_MAX is handed out, then numbering wraps past the pending id 1.
    EXPECT_EQ(package->send("T", "a", 600, "", "", ""), 2147483647);
    // After 2147483647 the count returns to 1, finds it held by "later" and moves on to 2.
    EXPECT_EQ(package->send("T", "b", 600, "", "", ""), 2);
    for (const LocalNotification& n : LocalNotifications::pendingIn(folder.path())) EXPECT_GT(n.id, 0);
    package.reset();
    EXPECT_EQ(launch()->send("T", "c", 600, "", "", ""), 3) << "the next id was written back as a valid one";
}

TEST_F(LocalNotificationsTest, AnOutOfRangeNextIdStartsTheNumberingAgain) {
    // The temporary stream closes at the end of the statement, so the file is complete before
    // launch reads it.
    std::ofstream(folder.path() + "/" + LocalNotifications::kScheduleFileName)
        << "{\"nextId\": -2147483648, \"pending\": [], \"shown\": []}\n";
    auto package = launch();
    EXPECT_EQ(package->send("T", "a", 600, "", "", ""), 1);
}

}  // namespace
}  // namespace pd
