/*
 * Checks that a long run makes the log drop its oldest lines while line positions keep counting
 * every line written.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace pd {
namespace {

TEST(Log, ALongRunKeepsOnlyRecentLinesAndPositionsStayValid) {
    Log::setEcho(false);
    std::size_t start = Log::lineCount();
    for (int i = 0; i < 250000; ++i) Log::info("line " + std::to_string(i));
    Log::info("the last one");
    Log::setEcho(true);
    EXPECT_EQ(Log::lineCount(), start + 250001);
    EXPECT_LE(Log::lines().size(), 200000u);
    EXPECT_GT(Log::retainedFrom(), start);
    EXPECT_EQ(Log::lines().back(), "the last one");
    // A position minus retainedFrom() is an index into the retained lines, so the newest position
    // must land on the last element.
    EXPECT_EQ(Log::lines()[Log::lineCount() - 1 - Log::retainedFrom()], "the last one");
    EXPECT_TRUE(Log::containsSince("the last one", start));
    EXPECT_FALSE(Log::containsSince("the last one", Log::lineCount()));
    EXPECT_FALSE(Log::containsSince("line 0", start)) << "dropped lines are gone";
}

}  // namespace
}  // namespace pd
