/*
 * Walks a new player from the main menu to the first level by clicks alone, then compares the
 * whole store with the keys that path should write. Keys that belong to advertising are filtered
 * out first. Because the comparison is exact, a screen that writes an extra key fails the test
 * just as a missing one does.
 */
#include <set>

#include "engine/ui/InputField.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace pd {
namespace {

// The keys of advertising and in-house promotion, which the ad objects on
// the menu keep for themselves.
const std::set<std::string> kAdvertisingKeys{"banner", "AmazonAds", "IsFamily", "AppIsOpen", "PBFO",
                                             "POP",    "MGRU",      "refresh",  "disapleit", "update",
                                             "Hbanner", "Hbannerr", "2ads",     "Show_Ads",  "IHBR"};

class FirstRunPathTest : public testing::ScreenTest {
protected:
    // Gives a screen change up to 600 frames. The extra step after it lets the new screen start
    // before anything on it is clicked.
    void until(const std::string& sceneName) {
        for (int i = 0; i < 600 && scene() != sceneName; ++i) step();
        ASSERT_EQ(scene(), sceneName);
        step();  // the new screen's start-up
    }
    // A new advertising key must be added to the set above, or it will show up here as an
    // unexpected one.
    std::map<std::string, std::string> screenKeys() {
        std::map<std::string, std::string> out;
        for (const auto& [key, value] : store.entries())
            if (!kAdvertisingKeys.count(key)) out[key] = value;
        return out;
    }
};

TEST_F(FirstRunPathTest, AFirstRunToLevelOneWritesExactlyItsOwnKeys) {
    open("Main Menu");
    click("/Prompts/LanguagePanel/Window/Buttons/Portuguese");
    at("/Prompts/InputFieldPanel/Window/NameField").getComponent<InputField>()->typeText("Rui");
    click("/Prompts/InputFieldPanel/Window/OkButton");
    click("/Prompts/SoundPanel/Window/YesButton");
    click("/Canvas/PlayButton");
    until("Mode Selection");
    EXPECT_EQ(text("/Canvas/WinterButton"), "Inverno");
    click("/Canvas/WinterButton");
    until("CharacterCustomization");
    click("/Canvas/FreeCashButton");
    click("/Canvas/CustomizationPanel/Categories/ShirtsTab");
    click("/Canvas/CustomizationPanel/ShirtsPanel/Item2");
    click("/Canvas/CustomizationPanel/BuyButton");
    click("/Canvas/PlayButton");
    until("LevelSelection");
    click("/Canvas/Levels/Level1");

    // Strings are stored with their quotes, numbers without. The cash is the free 500 less 300 for
    // shirt 2, and Level1 is stored as 0 because levels count from zero.
    std::map<std::string, std::string> expected{
        {"CheckLanguage", "1"}, {"First", "1"},        {"language", "4"},   {"LanguageSet", "1"},
        {"PlayerName", "\"Rui\""}, {"Volume_", "1"},   {"Mode", "\"Winter\""}, {"Cash", "200"},
        {"ShirtsOwned2", "1"},  {"Shirts", "2"},       {"Pents", "1"},      {"CurentLevel", "0"}};
    EXPECT_EQ(screenKeys(), expected);
    until("GamePlayMain");
}

}  // namespace
}  // namespace pd
