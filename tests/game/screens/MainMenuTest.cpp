/*
 * Drives the main menu by pressing and typing, then checks what it shows, stores and plays. The
 * fixture is built anew for each test, so an unseeded store means a first visit; tests that need a
 * returning player write their keys before opening the scene. Frames are stepped by hand, so
 * delayed closings and scene changes happen only inside step and run.
 */
#include "engine/ui/InputField.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace pd {
namespace {

constexpr const char* kLanguagePanel = "/Prompts/LanguagePanel";
constexpr const char* kNamePanel = "/Prompts/InputFieldPanel";
constexpr const char* kNameField = "/Prompts/InputFieldPanel/Window/NameField";
constexpr const char* kNameOk = "/Prompts/InputFieldPanel/Window/OkButton";
// The promotion, which must stay hidden while the language or the name prompt is open.
constexpr const char* kInhouse = "/Canvas/Inhouse";

class MainMenuTest : public testing::ScreenTest {
protected:
    // Fills the field without pressing OK, so nothing is stored yet. The scene must be open, since
    // at() throws when the path is not found.
    void typeName(const std::string& name) { at(kNameField).getComponent<InputField>()->typeText(name); }
};

TEST_F(MainMenuTest, FirstVisitAsksBothAndKeepsThePromotionHiddenUntilBothAreClosed) {
    open("Main Menu");
    EXPECT_TRUE(active(kLanguagePanel));
    EXPECT_TRUE(active(kNamePanel));
    EXPECT_TRUE(active("/Prompts/SoundPanel"));
    EXPECT_FALSE(active(kInhouse));
    EXPECT_EQ(store.getInt("CheckLanguage"), 1);

    // The language prompt closes 1.5 s after the choice, not at once.
    click("/Prompts/LanguagePanel/Window/Buttons/German");
    EXPECT_EQ(store.getInt("LanguageSet"), 1);
    // run rounds to whole frames: 1.45 s is 87 frames, just short of the 90 in 1.5 s, and the 0.1
    // s below adds 6 to pass it.
    run(1.45);
    EXPECT_TRUE(active(kLanguagePanel));
    run(0.1);
    EXPECT_FALSE(active(kLanguagePanel));
    // A further frame lets the promotion's per-frame rule see the closed language prompt; without
    // it the check could pass on the old state.
    step();
    EXPECT_FALSE(active(kInhouse)) << "the name prompt is still open";

    typeName("Ann");
    click(kNameOk);
    step();
    EXPECT_FALSE(active(kNamePanel));
    EXPECT_TRUE(active(kInhouse));
    EXPECT_EQ(store.getString("PlayerName"), "Ann");
}

TEST_F(MainMenuTest, ANameIsStoredExactlyAsTypedAndAnEmptyOneIsRefused) {
    struct Case {
        const char* typed;
        bool accepted;
    };
    for (const Case& c : {Case{"   ", true}, Case{"", false}, Case{" Bo b ", true}}) {
        SCOPED_TRACE(std::string("name '") + c.typed + "'");
        store.clearAll();
        // These two keys keep the language prompt closed, so the promotion depends on the name
        // prompt alone. They are set again for each case because clearAll removes them.
        store.setInt("CheckLanguage", 1);
        store.setInt("First", 1);
        open("Main Menu");
        typeName(c.typed);
        click(kNameOk);
        step();
        // A refused name reads back as an empty string too, so only hasKey shows that nothing was
        // written.
        EXPECT_EQ(store.hasKey("PlayerName"), c.accepted);
        EXPECT_EQ(store.getString("PlayerName"), c.accepted ? c.typed : "");
        EXPECT_EQ(active(kNamePanel), !c.accepted);
        EXPECT_EQ(active("/Prompts/InputFieldPanel/Window/EnterText"), !c.accepted);
        EXPECT_EQ(active(kInhouse), c.accepted) << "the per-frame rule wins over the press";
    }
}

TEST_F(MainMenuTest, TheEmptyNameReminderGoesAsThePlayerTypesAgain) {
    store.setInt("CheckLanguage", 1);
    store.setInt("First", 1);
    open("Main Menu");
    const char* reminder = "/Prompts/InputFieldPanel/Window/EnterText";
    click(kNameOk);
    step();
    EXPECT_TRUE(active(reminder));
    typeName("A");
    EXPECT_FALSE(active(reminder));
    EXPECT_TRUE(active(kNamePanel)) << "typing alone stores nothing";
    // Typing replaces the earlier "A" rather than adding to it, which is why the next press is
    // refused again.
    typeName("");
    click(kNameOk);
    step();
    EXPECT_TRUE(active(reminder)) << "a second empty answer shows it again";
}

TEST_F(MainMenuTest, AnsweredPromptsStayClosedOnLaterVisits) {
    store.setInt("CheckLanguage", 1);
    store.setInt("First", 1);
    store.setString("PlayerName", "");  // exists, even empty
    store.setInt("Volume_", 1);
    open("Main Menu");
    EXPECT_FALSE(active(kLanguagePanel));
    EXPECT_FALSE(active(kNamePanel));
    EXPECT_FALSE(active("/Prompts/SoundPanel"));
    EXPECT_TRUE(active(kInhouse));
}

TEST_F(MainMenuTest, SoundIsOnAtFirstAndAChoiceOfSilenceIsKept) {
    open("Main Menu");
    EXPECT_EQ(store.getInt("Volume_"), 1);
    EXPECT_FLOAT_EQ(engine.audio().listenerVolume(), 1.0f);
    EXPECT_TRUE(active("/Canvas/SoundOffButton"));
    EXPECT_FALSE(active("/Canvas/SoundOnButton"));

    click("/Canvas/SoundOffButton");
    EXPECT_EQ(store.getInt("Volume_"), 0);
    EXPECT_FLOAT_EQ(engine.audio().listenerVolume(), 0.0f);
    EXPECT_TRUE(active("/Canvas/SoundOnButton"));

    // The second opening must read the stored 0, not put back the 1 that a first visit writes.
    open("Main Menu");
    EXPECT_EQ(store.getInt("Volume_"), 0);
    EXPECT_FLOAT_EQ(engine.audio().listenerVolume(), 0.0f);
    EXPECT_FALSE(active("/Prompts/SoundPanel"));
    EXPECT_TRUE(active("/Canvas/SoundOnButton"));
    EXPECT_FALSE(active("/Canvas/SoundOffButton"));
}

TEST_F(MainMenuTest, FreeCashAddsThreeHundredWithoutNetworkOrAd) {
    // Starting above zero tells adding from overwriting: 150 + 2 * 300 = 750.
    store.setInt("Cash", 150);
    engine.platform().reachability = NetworkReachability::NotReachable;
    open("Main Menu");
    EXPECT_EQ(text("/Canvas/CashBadge/CashText"), "150");
    click("/Canvas/FreeCashButton");
    click("/Canvas/FreeCashButton");
    EXPECT_EQ(store.getInt("Cash"), 750);
    EXPECT_EQ(text("/Canvas/CashBadge/CashText"), "750");
}

TEST_F(MainMenuTest, PrivacyPolicyOpensTheAddressOfTheSettingAndOnlyAWebAddress) {
    engine.settings().set("privacyPolicy.url", "https://example.org/privacy");
    open("Main Menu");
    click("/Canvas/PrivacyPolicyButton");
    // An assert, not an expect, so the test stops before indexing an empty list.
    ASSERT_EQ(engine.platform().openedURLs().size(), 1u);
    EXPECT_EQ(engine.platform().openedURLs()[0], "https://example.org/privacy");
    EXPECT_EQ(engine.audio().played().back().clip, "click");

    engine.settings().set("privacyPolicy.url", "file:///etc/passwd");
    // Taken before the press, so that only lines logged by the refused address count; the list of
    // opened addresses must stay at one.
    std::size_t mark = Log::lineCount();
    click("/Canvas/PrivacyPolicyButton");
    EXPECT_EQ(engine.platform().openedURLs().size(), 1u);
    EXPECT_TRUE(logged("privacyPolicy.url", mark));
}

TEST_F(MainMenuTest, PlayShowsTheLoadingPanelAndLeavesAfterTheWait) {
    open("Main Menu");
    std::size_t mark = Log::lineCount();
    click("/Canvas/PlayButton");
    EXPECT_TRUE(active("/Canvas/Loading"));
    EXPECT_TRUE(logged("Play", mark));
    // 84 frames leave the menu in place; 12 more pass the wait, and the last three let the scene
    // change finish.
    run(1.4);
    EXPECT_EQ(scene(), "Main Menu");
    run(0.2);
    step(3);
    EXPECT_EQ(scene(), "Mode Selection");
}

}  // namespace
}  // namespace pd
