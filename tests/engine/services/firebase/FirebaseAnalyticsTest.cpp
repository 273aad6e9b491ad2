/*
 * Events are logged to a file in a temporary folder, then checked through the reader, the raw file
 * and the log. Calls go straight to static functions that take the folder path, so the file on
 * disk is the state that carries over from one call to the next. The fixture silences log echo
 * around each test, while the log itself still records lines for the tests to search.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/services/firebase/FirebaseAnalytics.h"
#include "tests/engine/json/TestFolder.h"

namespace pd {
namespace {

class FirebaseAnalyticsTest : public ::testing::Test {
protected:
    void SetUp() override { Log::setEcho(false); }
    void TearDown() override { Log::setEcho(true); }
    test::TestFolder folder{"pd-firebase"};
};

TEST_F(FirebaseAnalyticsTest, EventsAppendOneJsonLineEachAndReadBackInOrder) {
    FirebaseAnalytics::logEvent(folder.path(), "level_3");
    FirebaseAnalytics::logEvent(folder.path(), "say \"hi\"\nnow");
    FirebaseAnalytics::logEvent(folder.path(), "level_3");
    EXPECT_EQ(FirebaseAnalytics::loggedEvents(folder.path()),
              (std::vector<std::string>{"level_3", "say \"hi\"\nnow", "level_3"}));
    std::ifstream in(folder.path() + "/" + FirebaseAnalytics::kEventsFileName);
    int lines = 0;
    // Counts physical lines, not events: the second name holds a line break, so writing it
    // unescaped would give 4 here instead of 3.
    for (std::string line; std::getline(in, line);) ++lines;
    EXPECT_EQ(lines, 3) << "a name with a line break must stay on its own line";
}

TEST_F(FirebaseAnalyticsTest, AnUnnamedEventIsRefusedAndAForeignLineIsSkipped) {
    // Marks the log's present length so that the searches below match messages from this test
    // alone.
    const std::size_t from = Log::lineCount();
    FirebaseAnalytics::logEvent(folder.path(), "");
    EXPECT_TRUE(Log::containsSince("an event needs a name", from));
    folder.write(FirebaseAnalytics::kEventsFileName, "{\"name\":\"a\"}\nnot json\n{\"name\":7}\n{\"name\":\"b\"}\n");
    EXPECT_EQ(FirebaseAnalytics::loggedEvents(folder.path()), (std::vector<std::string>{"a", "b"}));
    EXPECT_TRUE(Log::containsSince("line 2 of", from));
    EXPECT_TRUE(Log::containsSince("line 3 of", from));
}

TEST_F(FirebaseAnalyticsTest, TheEventFileTakesABoundedSpaceOverManyLaunches) {
    const std::string current = folder.path() + "/" + FirebaseAnalytics::kEventsFileName;
    const std::string earlier = current + FirebaseAnalytics::kEarlierSuffix;
    const int launches = 3 * static_cast<int>(FirebaseAnalytics::kMaxFileBytes / 40);
    for (int i = 0; i < launches; ++i) FirebaseAnalytics::logEvent(folder.path(), "level_3");
    // A name used once, so finding it at the back shows that the earlier file is read before the
    // current one.
    FirebaseAnalytics::logEvent(folder.path(), "the last");
    // Asserted, because file_size throws on a path that does not exist.
    ASSERT_TRUE(std::filesystem::exists(earlier));
    EXPECT_LE(std::filesystem::file_size(current), FirebaseAnalytics::kMaxFileBytes);
    EXPECT_LE(std::filesystem::file_size(earlier), FirebaseAnalytics::kMaxFileBytes);
    const std::vector<std::string> events = FirebaseAnalytics::loggedEvents(folder.path());
    EXPECT_GT(events.size(), FirebaseAnalytics::kMaxFileBytes / 40) << "the earlier file is still read";
    EXPECT_EQ(events.back(), "the last");
}

}  // namespace
}  // namespace pd
