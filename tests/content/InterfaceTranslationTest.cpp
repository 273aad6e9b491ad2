// Every text a player can see, on every screen and panel, in each of the
// six languages, is the translation of a term in that language. Numbers,
// symbols, the languages' own names and the player's name are the only
// exceptions; texts the code fills at run time are held to the same rule.

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <set>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/localization/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InterfaceHitTest.h"
#include "engine/ui/Text.h"
#include "tests/content/InterfaceWalk.h"

namespace pd {
namespace {

const char* kPlayerName = "Alex";  // what the walk types into the name prompt

// Words need translating; numbers, times, prices and arrow symbols do not.
// Letters are ASCII ones and the Latin range the six languages use.
bool hasLetter(const std::string& s) {
    for (std::size_t i = 0; i < s.size();) {
        unsigned char c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            if (std::isalpha(c)) return true;
            ++i;
            continue;
        }
        int length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
        unsigned code = c & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
        for (int k = 1; k < length && i + static_cast<std::size_t>(k) < s.size(); ++k)
            code = code << 6 | (static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]) & 0x3F);
        if (code >= 0xC0 && code < 0x250 && code != 0xD7 && code != 0xF7) return true;
        i += static_cast<std::size_t>(length);
    }
    return false;
}

// An ad unit or app id ("pd-test/interstitial"): a name, not a word.
bool isIdentifier(const std::string& s) {
    return s.find(' ') == std::string::npos && s.find('/') != std::string::npos;
}

void visibleTexts(GameObject& o, std::vector<std::pair<std::string, std::string>>& out) {
    if (o.isDestroyed() || !o.activeSelf()) return;
    if (auto* t = o.getComponent<Text>(); t && t->enabled() && t->color.a > 0.0f && !t->text.empty())
        out.push_back({o.path(), t->text});
    if (auto* f = o.getComponent<InputField>(); f && f->enabled())
        out.push_back({o.path(), f->text.empty() ? f->placeholder : f->text});
    for (const auto& child : o.children()) visibleTexts(*child, out);
}

// The dialogue lines carry the player's name in front: what follows it
// must still be a translated line.
std::string withoutPlayerName(const std::string& text) {
    std::string name = kPlayerName;
    if (text.rfind(name, 0) == 0) return text.substr(name.size());
    return text;
}

TEST(InterfaceTranslation, EveryVisibleTextIsATranslationInThePlayersLanguage) {
    const std::set<std::string> ownNames{"English", "Español", "Français", "Deutsch", "Português", "Türkçe",
                                         kPlayerName, "X"};
    for (const char* language : {"English", "Spanish", "French", "German", "Portuguese", "Turkish"}) {
        SCOPED_TRACE(language);
        std::vector<std::string> faults;
        int states = 0;
        std::string walk = testing::walkInterface(language, [&](Engine& engine, const std::string& state) {
            ++states;
            Localization& l = engine.localization();
            // The prompt of a fresh install is in the default language.
            bool english = state.find("main menu, ") == 0 && state.find("prompt") != std::string::npos;
            std::set<std::string> allowed;
            std::string saved = l.language();
            if (english) l.setLanguage("English");
            for (const std::string& term : l.terms()) {
                std::string t = l.translate(term);
                allowed.insert(t);
                allowed.insert(withoutPlayerName(t));
            }
            if (english) l.setLanguage(saved);
            std::vector<std::pair<std::string, std::string>> shown;
            for (Canvas* canvas : canvasesInDrawOrder())
                if (canvas->isActiveAndEnabled()) visibleTexts(canvas->gameObject(), shown);
            for (const Gui::DrawnButton& b : Gui::drawnButtons()) shown.push_back({"gui", b.label});
            // Each of our games in the more-apps list shows its name.
            std::function<void(GameObject&)> named = [&](GameObject& o) {
                if (o.isDestroyed() || !o.activeSelf()) return;
                if (auto* t = o.getComponent<Text>(); t && o.name() == "Title" && t->text.empty())
                    faults.push_back(state + ": " + o.path() + " shows no name");
                for (const auto& child : o.children()) named(*child);
            };
            if (Scene* scene = engine.scenes().activeScene())
                if (GameObject* canvas = scene->findRoot("Canvas"))
                    if (GameObject* list = canvas->findChild("MoreApps")) named(*list);
            for (const auto& [path, text] : shown) {
                if (!hasLetter(text) || isIdentifier(text) || ownNames.count(text)) continue;
                if (allowed.count(text) || allowed.count(withoutPlayerName(text))) continue;
                faults.push_back(state + ": " + path + " shows \"" + text + "\"");
            }
        });
        EXPECT_EQ(walk, "");
        EXPECT_GE(states, 20);
        std::ostringstream all;
        for (const std::string& f : faults) all << "\n  " << f;
        EXPECT_TRUE(faults.empty()) << faults.size() << " untranslated texts:" << all.str();
    }
}

}  // namespace
}  // namespace pd
