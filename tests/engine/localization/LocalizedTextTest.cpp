#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/localization/Localization.h"
#include "engine/services/localization/LocalizedText.h"
#include "engine/ui/Text.h"
#include "tests/engine/store/StoreTestHelpers.h"

namespace pd {
namespace {

// A label named at run time gets its LocalizedText while on screen, then its
// term: in between it must neither ask for an empty term nor lose its words.
TEST(LocalizedText, ALabelThatGetsItsTermLateKeepsItsTextAndAsksForNoEmptyTerm) {
    Log::setEcho(false);
    Engine engine;
    ASSERT_TRUE(engine.localization().loadFromText("Term,English,German\nPlay,Play,Spielen\n", "test"));
    ASSERT_TRUE(engine.localization().setLanguage("German"));
    const std::size_t mark = Log::lineCount();
    GameObject& row = engine.createObject("Row");
    Text& label = row.addComponent<Text>();
    label.text = "Play";
    LocalizedText& localized = row.addComponent<LocalizedText>();
    EXPECT_EQ(label.text, "Play");
    localized.term = "Play";
    localized.refresh();
    EXPECT_EQ(label.text, "Spielen");
    EXPECT_TRUE(testing_store::logLinesSince(mark, "Term \"\"").empty());
    Log::setEcho(true);
}

}  // namespace
}  // namespace pd
