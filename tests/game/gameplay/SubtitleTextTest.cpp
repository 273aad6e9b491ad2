/*
 * Runs dialogue lines through `tidySubtitle` and compares the result with the text expected on
 * screen.
 */
#include "game/gameplay/SubtitleText.h"

#include <gtest/gtest.h>

namespace pd {
namespace {

TEST(SubtitleText, TidiesThePunctuationOfADialogueLine) {
    struct Row {
        const char* line;
        const char* shown;
    };
    // A run of marks shrinks to one, as in "yes,,Speaking,," where the inner pair becomes a comma
    // and a space and the last a full stop. The point in "3.5" and the space before "!" in the
    // French line must survive.
    const Row rows[] = {
        {"Tess: yes,,Speaking,,", "Tess: yes, Speaking."},
        {"You are under Arrest,,.!!", "You are under Arrest!!"},
        {"Kim: ok..we go", "Kim: ok. we go"},
        {"Don't worry ,,I will be there soon.!!", "Don't worry, I will be there soon!!"},
        {"kim: hello,. sir", "Kim: hello. sir"},
        {"Sam: wait,please", "Sam: wait, please"},
        {"Sam: what?,,", "Sam: what?"},
        {"Ana: Sí, al habla.", "Ana: Sí, al habla."},
        {"Léa: j'arrive bientôt !", "Léa: j'arrive bientôt !"},
        {"Ana: 3.5 km", "Ana: 3.5 km"},
        {"  lower start", "  Lower start"},
        {"", ""},
        {",,", "."},
    };
    for (const Row& row : rows) EXPECT_EQ(tidySubtitle(row.line), row.shown) << row.line;
}

}  // namespace
}  // namespace pd
