/*
 * The localized builders make the plain element through ui:: and pass its Text to localize(),
 * which attaches a LocalizedText carrying the current words as its term. Buttons and loading
 * panels reach that Text through a child's name. The language comes from a stored index, turned
 * into a column name.
 */
#include "content/screens/ScreenText.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/localization/Localization.h"
#include "engine/store/ProgressStore.h"
#include "engine/services/localization/LocalizedText.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace pd::content {

const char* languageColumn(int index) {
    static const char* const kColumns[] = {"English", "Spanish", "French", "German", "Portuguese", "Turkish"};
    // The bound 6 is the length of kColumns and has to change with it: 5 gives Turkish, 6 or -1
    // gives English.
    return index >= 0 && index < 6 ? kColumns[index] : "English";
}

void applyStoredLanguage() {
    Engine& engine = Engine::current();
    // Without a stored choice the localization keeps the language it already has.
    if (engine.store().hasKey("language")) engine.localization().setLanguage(languageColumn(engine.store().getInt("language")));
}

const std::vector<std::string>& missionTitles() {
    static const std::vector<std::string> titles{
        "Good Morning",   "Off to Work",       "Market Arrest", "Prisoner Transfer", "Crime Scene Clues",
        "Identity Check", "Thief in the Park", "Pizza Break",   "Second Patrol Car", "Home for Dinner"};
    return titles;
}

Text& localize(Text& text) {
    // The term is whatever the text holds at this moment, so its words must be set before this
    // call.
    text.gameObject().addComponent<LocalizedText>().term = text.text;
    return text;
}

Button& localizeLabel(Button& button) {
    // "Text" is the name ui::button gives its label; a button without that child comes back
    // unchanged.
    if (GameObject* label = button.gameObject().findChild("Text"))
        if (Text* text = label->getComponent<Text>()) localize(*text);
    return button;
}

Text& localizedText(GameObject& parent, const std::string& name, const std::string& term, Vec2 anchor,
                    Vec2 position, Vec2 size, int fontSize, Color color) {
    return localize(ui::text(parent, name, term, anchor, position, size, fontSize, color));
}

Button& localizedButton(GameObject& parent, const std::string& name, const std::string& term, Vec2 anchor,
                        Vec2 position, Vec2 size, Color background) {
    // ui::button chooses the icon by the untranslated word, so localizing comes second.
    return localizeLabel(ui::button(parent, name, term, anchor, position, size, background));
}

ui::LoadingPanel localizedLoadingPanel(GameObject& parent, bool withSlider) {
    ui::LoadingPanel loading = ui::loadingPanel(parent, withSlider);
    if (GameObject* title = loading.panel->findChild("Title"))
        if (Text* text = title->getComponent<Text>()) localize(*text);
    return loading;
}

GameObject& promptPanel(GameObject& parent, const std::string& name, Vec2 windowSize) {
    GameObject& shade = ui::modal(parent, name, theme::kShade);
    // The window is a child of the shade, so activating the returned shade shows both.
    ui::box(shade, "Window", ui::kCenter, {0, 0}, windowSize, theme::kWindow).getComponent<Image>()->shadow = true;
    return shade;
}

}  // namespace pd::content
