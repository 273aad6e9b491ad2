/*
 * Drives the language panel by pressing its buttons and checks three effects together: the index
 * kept in the store, the language the engine applies and the buttons that can still be pressed. A
 * button's position in kButtons is the number the store holds, so the array order ties paths,
 * expected flags and stored values to each other. Opening the scene again on the same engine and
 * store plays the part of a restart.
 */
#include <array>

#include "game/screens/LaguageSelection.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace pd {
namespace {

constexpr std::array<const char*, 6> kButtons{"English", "Spanish", "French", "German", "Portuguese", "Turkish"};

class LanguageSelectionTest : public testing::ScreenTest {
protected:
    std::string buttonPath(std::size_t i) { return std::string("/Prompts/LanguagePanel/Window/Buttons/") + kButtons[i]; }
    std::vector<bool> interactable() {
        std::vector<bool> out;
        for (std::size_t i = 0; i < kButtons.size(); ++i) out.push_back(button(buttonPath(i)).interactable);
        return out;
    }
};

TEST_F(LanguageSelectionTest, AFreshInstallShowsThePanelAppliesButtonZeroAndDisablesNothing) {
    // Starting in Turkish makes the English result meaningful: it can only come from the
    // selection's start-up, not from a language that was already set.
    engine.localization().setLanguage("Turkish");
    open("Main Menu");
    EXPECT_TRUE(active("/Prompts/LanguagePanel"));
    EXPECT_EQ(store.getInt("First"), 1);
    EXPECT_EQ(engine.localization().language(), "English");
    EXPECT_EQ(interactable(), std::vector<bool>(6, true));
}

TEST_F(LanguageSelectionTest, TheChosenButtonIsRememberedDisabledAndAppliedAgainAtTheNextStart) {
    open("Main Menu");
    click(buttonPath(2));
    EXPECT_EQ(store.getInt("language"), 2);
    EXPECT_EQ(engine.localization().language(), "French");
    std::vector<bool> expected{true, true, false, true, true, true};
    EXPECT_EQ(interactable(), expected);

    // The next run starts in the default language until the selection starts.
    engine.localization().setLanguage("English");
    open("Main Menu");
    EXPECT_FALSE(active("/Prompts/LanguagePanel"));
    EXPECT_EQ(engine.localization().language(), "French");
    EXPECT_EQ(interactable(), expected);

    // Choosing again moves the disabled mark.
    at("/Prompts/LanguagePanel").setActive(true);
    click(buttonPath(5));
    EXPECT_EQ(engine.localization().language(), "Turkish");
    EXPECT_EQ(interactable(), (std::vector<bool>{true, true, true, true, true, false}));
}

TEST_F(LanguageSelectionTest, AStoredIndexWithoutAButtonFallsBackToTheFirstLanguage) {
    store.setInt("First", 1);
    // Six buttons give the indexes 0 to 5, so 9 has no button to match.
    store.setInt("language", 9);
    engine.localization().setLanguage("German");
    std::size_t mark = Log::lineCount();
    open("Main Menu");
    EXPECT_TRUE(logged("has no language button", mark));
    EXPECT_EQ(engine.localization().language(), "English");
    EXPECT_EQ(store.getInt("language"), 9) << "nothing stored is lost";

    auto* selection = at("/LanguageSelection").getComponent<LaguageSelection>();
    // An index below zero must not reach the store, so the 9 from above has to survive the call.
    selection->SaveLangues(-1);
    EXPECT_EQ(store.getInt("language"), 9);
}

}  // namespace
}  // namespace pd
