#pragma once
// Interface builders whose texts follow the player's language: the text is
// the term, shown translated and switched with the language.

#include <string>
#include <vector>

#include "engine/ui/Theme.h"

#include "content/ui/UiFactory.h"

namespace pd {
class Text;
class Button;
class GameObject;
}  // namespace pd

namespace pd::content {

// The translation table's column for a stored "language" index, the order
// of the language buttons; English for an index out of range.
const char* languageColumn(int index);
// Makes the stored language current from the first screen on, so texts
// shown before the main menu (the splash, an app-open ad) are in it too.
void applyStoredLanguage();

// The ten missions' titles, terms of the translation table, by level index.
const std::vector<std::string>& missionTitles();

// Makes an existing text show its current content as a term.
Text& localize(Text& text);
// The same for a button's "Text" label.
Button& localizeLabel(Button& button);

Text& localizedText(GameObject& parent, const std::string& name, const std::string& term, Vec2 anchor,
                    Vec2 position, Vec2 size, int fontSize = 28, Color color = Color::white());
Button& localizedButton(GameObject& parent, const std::string& name, const std::string& term, Vec2 anchor,
                        Vec2 position, Vec2 size = {220, 80}, Color background = theme::kPrimary);
// The shared loading panel with its title in the player's language.
ui::LoadingPanel localizedLoadingPanel(GameObject& parent, bool withSlider = false);
// A window centred on a hidden full-screen shade: the prompts and messages.
GameObject& promptPanel(GameObject& parent, const std::string& name, Vec2 windowSize);

}  // namespace pd::content
