// The translation table as a spreadsheet export leaves it, faults included:
// a malformed row costs that row only, named by its line.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/services/localization/Localization.h"
#include "tests/engine/store/StoreTestHelpers.h"

namespace pd {
namespace {

using testing_store::logLinesSince;

// Each test gets its own table and a mark in the log, so checks made from mark_ see only lines
// written since that test began. Echo is a setting of Log itself, not of the table, so it is
// switched back on afterwards.
class TranslationTableTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::setEcho(false);
        mark_ = Log::lineCount();
    }
    void TearDown() override { Log::setEcho(true); }
    // Switches the table's language as a side effect, and it stays switched after the call. An
    // unknown language fails the test but does not stop it.
    std::string in(const std::string& language, const std::string& term) {
        EXPECT_TRUE(table_.setLanguage(language));
        return table_.translate(term);
    }

    Localization table_;
    std::size_t mark_ = 0;
};

TEST_F(TranslationTableTest, AMalformedRowIsSkippedWithItsLineAndTheRestLoads) {
    struct Case {
        const char* what;
        std::string text;
        std::size_t badLine;
        const char* problem;
    } const cases[] = {
        {"a stray quote", "Term,French\nPlay,Jouer\nBack,Ret\"our\nShop,Boutique\n", 3, "stray quote"},
        {"an unclosed quote mid-file", "Term,French\nPlay,Jouer\nBack,\"Retour\nShop,Boutique\n", 3,
         "unclosed quote"},
        {"CRLF lines", "Term,French\r\nPlay,Jouer\r\nBack,Ret\"our\r\nShop,Boutique\r\n", 3, "stray quote"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first and last cases log the same message, so counting from the start of the test
        // would find two lines in the last round instead of one.
        const std::size_t mark = Log::lineCount();
        ASSERT_TRUE(table_.loadFromText(c.text, "terms.csv"));
        EXPECT_EQ(in("French", "Play"), "Jouer");
        // Matters most for the unclosed quote: reading must resume on the line after the bad one,
        // or the open cell would swallow the Shop row.
        EXPECT_EQ(in("French", "Shop"), "Boutique");
        EXPECT_FALSE(table_.hasTranslation("Back", "French"));
        const auto said = logLinesSince(mark, "terms.csv: line " + std::to_string(c.badLine) + " skipped (" +
                                                  c.problem + ")");
        EXPECT_EQ(said.size(), 1u);
    }
}

TEST_F(TranslationTableTest, QuotedCellsMaySpanLinesAndHoldCommasAndQuotes) {
    // The text opens with a UTF-8 byte order mark, which must not become part of the first
    // heading. Inside a quoted cell a doubled quote stands for one, and the last row counts even
    // without a line break after it.
    ASSERT_TRUE(table_.loadFromText("\xEF\xBB\xBFTerm,French\n\"Go, now\",\"Allez,\n\"\"vite\"\"\"\nShop,Boutique",
                                    "terms.csv"));
    EXPECT_EQ(in("French", "Go, now"), "Allez,\n\"vite\"");
    EXPECT_EQ(in("French", "Shop"), "Boutique");
    EXPECT_TRUE(logLinesSince(mark_, "skipped").empty());
}

TEST_F(TranslationTableTest, ABrokenHeaderLeavesTheTermsUntranslated) {
    // Without a readable header no cell can be matched to a language, so the whole load fails
    // instead of skipping one row.
    EXPECT_FALSE(table_.loadFromText("Term,Fr\"ench\nPlay,Jouer\n", "terms.csv"));
    EXPECT_EQ(logLinesSince(mark_, "the header row is malformed (stray quote)").size(), 1u);
    EXPECT_EQ(table_.languages(), std::vector<std::string>{"English"});
}

TEST_F(TranslationTableTest, AWideTableKeepsEachCellInItsLanguage) {
    // Thousands of language columns, each cell where its header says.
    std::string header = "Term", row = "Play";
    // Heading and cell share a number, so a shift by one column would show up at once, as t1 under
    // L0.
    for (int c = 0; c < 5000; ++c) {
        header += ",L" + std::to_string(c);
        row += ",t" + std::to_string(c);
    }
    ASSERT_TRUE(table_.loadFromText(header + "\n" + row + "\nShort,s0\n", "terms.csv"));
    EXPECT_EQ(in("L0", "Play"), "t0");
    EXPECT_EQ(in("L4999", "Play"), "t4999");
    EXPECT_EQ(in("L4999", "Short"), "Short") << "a short row has no text there";
    // English is no column of this table, yet it can be chosen, and the term then serves as its
    // own text.
    EXPECT_EQ(in("English", "Play"), "Play");
}

}  // namespace
}  // namespace pd
