/*
 * Checks the translation table from two sides: that it is complete in itself, and that it covers
 * the terms the screens and the code really use. Used terms are gathered by opening scenes and
 * walking their object trees, then joined with those the localization service was asked for. The
 * last test switches to French once and follows the choice through further screens, comparing
 * sample texts and then the visible localized texts around them.
 */
#include <functional>
#include <set>

#include "engine/services/localization/LocalizedText.h"
#include "engine/services/popups/NativePopups.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace pd {
namespace {

const std::vector<std::string> kLanguages{"English", "Spanish", "French", "German", "Portuguese", "Turkish"};

class TranslationTest : public testing::ScreenTest {
protected:
    // Visits parents before their children across all searched scenes. Inactive objects are
    // included, so terms on closed panels are found too; a destroyed object is skipped with its
    // whole subtree.
    void eachObject(const std::function<void(GameObject&)>& visit) {
        std::function<void(GameObject&)> walk = [&](GameObject& o) {
            if (o.isDestroyed()) return;
            visit(o);
            for (const auto& child : o.children()) walk(*child);
        };
        for (Scene* s : engine.scenes().searchOrder())
            for (const auto& root : s->roots()) walk(*root);
    }
    std::set<std::string> sceneTerms() {
        std::set<std::string> terms;
        eachObject([&](GameObject& o) {
            if (auto* l = o.getComponent<LocalizedText>()) terms.insert(l->term);
        });
        return terms;
    }
};

TEST_F(TranslationTest, TheTableHasTheSixLanguagesInButtonOrderAndEveryTermInEach) {
    EXPECT_EQ(engine.localization().languages(), kLanguages);
    // Guards the loop below, which would pass without checking anything if the table had failed to
    // load.
    ASSERT_GT(engine.localization().terms().size(), 50u);
    for (const std::string& term : engine.localization().terms())
        for (const std::string& language : kLanguages)
            EXPECT_TRUE(engine.localization().hasTranslation(term, language)) << "\"" << term << "\" in " << language;
}

TEST_F(TranslationTest, NoTermThatAScreenOrTheCodeUsesLacksATranslation) {
    std::set<std::string> used;
    for (int index = 0; index < 8; ++index) {
        const std::string* name = engine.scenes().sceneNameAt(index);
        ASSERT_NE(name, nullptr);
        // The gameplay scene depends on the stored season and level, so one visit would miss
        // texts; it is opened for each combination further down.
        if (*name == "GamePlayMain") continue;
        open(*name);
        step(3);
        for (const std::string& t : sceneTerms()) used.insert(t);
    }
    // Every level of both seasons, for the task and dialogue texts.
    for (const char* mode : {"Winter", "Summer"})
        for (int level = 0; level < 10; ++level) {
            // Season and level are stored before the scene opens, because its content is built
            // from them. Two seasons of ten levels make 20 openings.
            store.setString("Mode", mode);
            store.setInt("CurentLevel", level);
            open("GamePlayMain");
            step(3);
            for (const std::string& t : sceneTerms()) used.insert(t);
        }
    engine.scenes().loadScene("Main Menu");
    engine.scenes().endOfFrame();
    step();
    // These popups are not opened by visiting the menu, so they are raised by hand; the terms they
    // ask for are then picked up through requestedTerms.
    at("/Popups").getComponent<PopupView>()->OnRatePopUp();
    at("/Popups").getComponent<PopupView>()->OnMessagePopUp();
    const std::set<std::string>& requested = engine.localization().requestedTerms();
    used.insert(requested.begin(), requested.end());

    ASSERT_GT(used.size(), 40u);
    for (const std::string& term : used)
        for (const std::string& language : kLanguages)
            EXPECT_TRUE(engine.localization().hasTranslation(term, language)) << "\"" << term << "\" in " << language;
}

TEST_F(TranslationTest, SwitchingTheLanguageShowsTranslatedTextsOnEveryScreenThatOpensNext) {
    open("Main Menu");
    click("/Prompts/LanguagePanel/Window/Buttons/French");
    EXPECT_EQ(text("/Canvas/PlayButton"), "Jouer") << "texts on screen follow at once";
    at("/Prompts/InputFieldPanel/Window/EnterText").setActive(true);
    EXPECT_EQ(text("/Prompts/InputFieldPanel/Window/EnterText"), "Veuillez entrer votre nom")
        << "a text that was hidden during the switch catches up when shown";

    struct Sample {
        const char* scene;
        const char* path;
        const char* french;
    };
    const Sample samples[] = {
        {"Main Menu", "/Canvas/FreeCashButton", "Argent gratuit"},
        {"Mode Selection", "/Canvas/WinterButton", "Hiver"},
        {"Mode Selection", "/Canvas/SummerButton/Lock", "Regardez une vidéo pour débloquer"},
        {"CharacterCustomization", "/Canvas/CustomizationPanel/Categories/PentsTab", "Pantalons"},
        {"CharacterCustomization", "/Canvas/NotEnoughCashPanel/Window/Message", "Pas assez d'argent !"},
        {"LevelSelection", "/Canvas/Levels/Level1/Title", "Bonjour"},
        {"LevelSelection", "/Canvas/Loading/Title", "Chargement"},
    };
    for (const Sample& s : samples) {
        SCOPED_TRACE(std::string(s.scene) + " " + s.path);
        // Neighbouring samples from the same scene share one opening, so the table is kept grouped
        // by scene.
        if (scene() != s.scene) open(s.scene);
        // An object is active only if all its ancestors are, so the whole chain is switched on; a
        // hidden text catches up with the language only when shown.
        for (GameObject* o = &at(s.path); o; o = o->parent()) o->setActive(true);
        EXPECT_EQ(text(s.path), s.french);
        // Nothing on this screen still shows an English term that French translates.
        eachObject([&](GameObject& o) {
            auto* l = o.getComponent<LocalizedText>();
            // Hidden texts may still hold the previous language, so they say nothing about the
            // switch and are left out.
            if (!l || !o.activeInHierarchy()) return;
            std::string french = engine.localization().translate(l->term);
            std::string shown;
            shownText(o, shown);
            // When the French text equals the term itself, showing the term is correct, so the
            // comparison is skipped.
            if (french != l->term) {
                EXPECT_NE(shown, l->term) << o.path();
            }
        });
    }
}

}  // namespace
}  // namespace pd
