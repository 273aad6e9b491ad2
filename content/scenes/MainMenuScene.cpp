/*
 * Builds the main menu in two stages, a backdrop and then the interface with its buttons, cash
 * badge, offline notice and prompts. Menu_ is the hub: most buttons call it, and the builders
 * leave pointers in it to the panels and texts it works with, while LaguageSelection and
 * InternetChecker get their own. These components are created before the widgets whose handlers
 * refer to them. The prompts go on a separate canvas, and the shared ad and promotion hooks run
 * last, on the menu's own canvas.
 */
#include <array>

#include "content/scenes/SceneHooks.h"
#include "content/scenes/Scenes.h"
#include "content/screens/ScreenText.h"
#include "content/ui/UiFactory.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/localization/LocalizedText.h"
#include "engine/services/localization/SetLanguage.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/screens/ClickSound.h"
#include "game/screens/InternetChecker.h"
#include "game/screens/LaguageSelection.h"
#include "game/screens/Menu_.h"
#include "game/screens/PopupView.h"

namespace pd::content {
namespace {

// One language button's two strings. The first also serves as the button's object name and as the
// value passed to SetLanguage and SetLanguage_Pref, so it has to match the table's column exactly;
// the second is only the label.
struct LanguageChoice {
    const char* language;  // column of the translation table
    const char* shownAs;   // its own name, the same in every language
};

// The button order is the stored language index (see languageColumn).
constexpr std::array<LanguageChoice, 6> kLanguages{{{"English", "English"},
                                                    {"Spanish", "Español"},
                                                    {"French", "Français"},
                                                    {"German", "Deutsch"},
                                                    {"Portuguese", "Português"},
                                                    {"Turkish", "Türkçe"}}};

// Used for the answers that go ahead: OK in the name prompt and Yes in the sound prompt.
const Color kPromptButton(0.2f, 0.55f, 0.3f);

// Makes one button per entry of kLanguages and ties each to both the selection, which is told an
// index, and the menu, which is told a name. Both also receive the same panel, so either can show
// or hide it.
void buildLanguagePrompt(GameObject& prompts, Menu_& menu, LaguageSelection& selection) {
    GameObject& panel = promptPanel(prompts, "LanguagePanel", {900, 440});
    GameObject& window = *panel.findChild("Window");
    localizedText(window, "Title", "Choose your language", ui::kTop, {0, -50}, {680, 60}, 40);
    GameObject& row = ui::group(window, "Buttons", ui::kCenter, {0, -20}, {860, 240});
    for (std::size_t i = 0; i < kLanguages.size(); ++i) {
        // Three columns 270 apart and two rows: index 4 is column 1, so x = -270 + 270 = 0, and y
        // = -60 puts it in the lower row.
        float x = -270.0f + static_cast<float>(i % 3) * 270.0f;
        float y = i < 3 ? 60.0f : -60.0f;
        Button& button = ui::button(row, kLanguages[i].language, kLanguages[i].shownAs, ui::kCenter, {x, y}, {250, 90});
        button.marksChoice = true;  // the language in use shows as chosen
        button.gameObject().addComponent<SetLanguage>().language = kLanguages[i].language;
        // Index and name are copied into the handlers, so each button keeps its own values once
        // the loop has moved on.
        int index = static_cast<int>(i);
        std::string name = kLanguages[i].language;
        button.onClick.persistent().add(selection, [&selection, index] { selection.SaveLangues(index); }, "SaveLangues");
        button.onClick.persistent().add(menu, [&menu, name] { menu.SetLanguage_Pref(name); }, "SetLanguage_Pref");
        // Takes no argument, so it is added after the two handlers that pass the choice on.
        button.onClick.persistent().add(menu, &Menu_::CheckLanguage);
        // Pushed in table order, so a button's position in this list equals the index its handler
        // gives to SaveLangues.
        selection.Buttons.push_back(&button);
    }
    // Closing only hides the panel and stores no choice. The language buttons add no handler here
    // that hides it.
    Button& close = ui::button(window, "CloseButton", "X", ui::kTopRight, {-45, -45}, {70, 70});
    close.onClick.persistent().addSetActive(panel, false);
    menu.languagePanel = &panel;
    selection.SettingPanel = &panel;
}

// Asks for the player's name. OK goes to Menu_::SetPlayerName, and nothing here hides the panel on
// that tap; the menu holds the panel, the field and the reminder to work with.
void buildNamePrompt(GameObject& prompts, Menu_& menu) {
    GameObject& panel = promptPanel(prompts, "InputFieldPanel", {760, 400});
    GameObject& window = *panel.findChild("Window");
    localizedText(window, "Title", "Enter your name", ui::kTop, {0, -55}, {700, 60}, 40);
    InputField& field = ui::inputField(window, "NameField", "Your name", ui::kCenter, {0, 20}, {560, 80});
    field.characterLimit = 16;
    // The field comes from the plain factory and not from a localized helper, so its translation
    // term is attached by hand; the term repeats the placeholder text.
    field.gameObject().addComponent<LocalizedText>().term = "Your name";
    GameObject& hint = localizedText(window, "EnterText", "Please enter your name", ui::kCenter, {0, -50}, {700, 40},
                                     26, Color(1.0f, 0.8f, 0.3f)).gameObject();
    hint.setActive(false);
    // The reminder has done its job once the player types again.
    field.onValueChanged.addSetActive(hint, false);
    localizedButton(window, "OkButton", "OK", ui::kBottom, {0, 70}, {220, 80}, kPromptButton)
        .onClick.persistent().add(menu, &Menu_::SetPlayerName);
    menu.InputFieldPanel = &panel;
    menu.nameField = &field;
    menu.enterText = &hint;
}

// Builds the sound toggle on the menu canvas and the opening question on the prompts canvas, which
// is why it takes both. Every path that changes the volume also sets which of the two buttons
// shows, so the picture and the sound stay in step.
void buildSoundControls(GameObject& canvas, GameObject& prompts, Menu_& menu) {
    // One of the two shows at a time: the sound-off button while sound
    // plays. Each says the state the player is in, with its speaker, as a
    // toggle does; a tap turns to the other.
    Button& off = localizedButton(canvas, "SoundOffButton", "Sound On", ui::kTopLeft, {115, -60}, {190, 70});
    Button& on = localizedButton(canvas, "SoundOnButton", "Sound Off", ui::kTopLeft, {115, -60}, {190, 70},
                                 Color(0.4f, 0.4f, 0.45f));
    GameObject& offObject = off.gameObject();
    GameObject& onObject = on.gameObject();
    // A tap here passes false to ListnerVolume, hides this button and shows its twin in the same
    // spot; the twin's three handlers do the exact reverse.
    off.onClick.persistent().add(menu, [&menu] { menu.ListnerVolume(false); }, "ListnerVolume");
    off.onClick.persistent().addSetActive(offObject, false);
    off.onClick.persistent().addSetActive(onObject, true);
    on.onClick.persistent().add(menu, [&menu] { menu.ListnerVolume(true); }, "ListnerVolume");
    on.onClick.persistent().addSetActive(onObject, false);
    on.onClick.persistent().addSetActive(offObject, true);
    // Neither button is hidden while building. The menu gets both objects, so it can pick the one
    // to show.
    menu.soundOffBtn = &offObject;
    menu.soundOnBtn = &onObject;

    GameObject& panel = promptPanel(prompts, "SoundPanel", {700, 320});
    GameObject& window = *panel.findChild("Window");
    localizedText(window, "Title", "Play with sound?", ui::kTop, {0, -70}, {640, 60}, 38);
    Button& yes = localizedButton(window, "YesButton", "Yes", ui::kBottom, {-130, 70}, {220, 80}, kPromptButton);
    // Each answer sets both buttons outright instead of swapping them, so the result does not
    // depend on which was showing. No, for instance, passes false, hides the sound-off button,
    // shows the sound-on one and closes the question.
    yes.onClick.persistent().add(menu, [&menu] { menu.ListnerVolume(true); }, "ListnerVolume");
    yes.onClick.persistent().addSetActive(offObject, true);
    yes.onClick.persistent().addSetActive(onObject, false);
    yes.onClick.persistent().addSetActive(panel, false);
    Button& no = localizedButton(window, "NoButton", "No", ui::kBottom, {130, 70}, {220, 80});
    no.onClick.persistent().add(menu, [&menu] { menu.ListnerVolume(false); }, "ListnerVolume");
    no.onClick.persistent().addSetActive(offObject, false);
    no.onClick.persistent().addSetActive(onObject, true);
    no.onClick.persistent().addSetActive(panel, false);
    menu.soundPanel = &panel;
}

}  // namespace

void buildMainMenuBackdrop(Scene& scene) {
    // Order -1 keeps the sky behind the interface; the prompts use 10 to stay in front.
    GameObject& backdrop = ui::canvas(scene, "Backdrop", -1);
    ui::panel(backdrop, "Sky", Color(0.3f, 0.55f, 0.85f));
    localizedText(backdrop, "Title", "Police Officer's Day", ui::kTop, {0, -175}, {680, 110}, 60);
}

void buildMainMenuInterface(Scene& scene) {
    GameObject& canvas = ui::canvas(scene, "Canvas");
    GameObject& manager = scene.createRoot("MenuManager");
    Menu_& menu = manager.addComponent<Menu_>();
    manager.addComponent<ClickSound>();
    LaguageSelection& selection = scene.createRoot("LanguageSelection").addComponent<LaguageSelection>();
    scene.createRoot("Popups").addComponent<PopupView>();

    localizedButton(canvas, "PlayButton", "Play", ui::kCenter, {0, -20}, {320, 110})
        .onClick.persistent().add(menu, &Menu_::Play);
    // The bottom row, left of the more-apps list in the bottom-right corner.
    localizedButton(canvas, "MoreGamesButton", "More Games", ui::kBottomLeft, {135, 55}, {230, 70})
        .onClick.persistent().add(menu, &Menu_::MoreGames);
    localizedButton(canvas, "RateUsButton", "Rate Us", ui::kBottomLeft, {375, 55}, {230, 70})
        .onClick.persistent().add(menu, &Menu_::RateUs);
    localizedButton(canvas, "PrivacyPolicyButton", "Privacy Policy", ui::kBottomLeft, {615, 55}, {230, 70})
        .onClick.persistent().add(menu, &Menu_::PrivacyPolicy);
    // Beside the sound button, so the language can be changed on any visit.
    localizedButton(canvas, "LanguageButton", "Language", ui::kTopLeft, {315, -60}, {190, 70})
        .onClick.persistent().add(menu, [&menu] {
            // The pointer is read at the tap, not while building: buildLanguagePrompt fills it
            // further down, after this handler has been added.
            if (menu.languagePanel) menu.languagePanel->setActive(true);
        }, "ShowLanguagePanel");

    // The cash badge shows the balance as the scene opens; the free-cash
    // button writes it afterwards.
    GameObject& badge = ui::box(canvas, "CashBadge", ui::kTopRight, {-170, -60}, {300, 70}, Color(0.1f, 0.15f, 0.25f));
    localizedText(badge, "Label", "Cash", ui::kLeft, {60, 0}, {110, 60}, 26);
    menu.CashText = &ui::text(badge, "CashText", std::to_string(Engine::current().store().getInt("Cash")), ui::kRight,
                              {-80, 0}, {150, 60}, 32, Color(1.0f, 0.85f, 0.2f));
    menu.CashText->motion = Text::Motion::CountUp;
    ui::coinIcon(badge, ui::kRight, {-165, 0});
    localizedButton(canvas, "FreeCashButton", "Free Cash", ui::kTopRight, {-170, -140}, {260, 70},
                    Color(0.85f, 0.55f, 0.1f))
        .onClick.persistent().add(menu, &Menu_::FreeCash_Fun);

    // Where the in-house promotion puts its cross-promotion items.
    menu.inhouse = &ui::group(canvas, "Inhouse", ui::kRight, {-190, -10}, {340, 320});

    GameObject& offline = ui::box(canvas, "NoInternetPanel", ui::kBottom, {0, 200}, {540, 70}, Color(0.6f, 0.1f, 0.1f));
    localizedText(offline, "Message", "No internet connection", ui::kLeft, {190, 0}, {360, 60}, 24);
    // Created before the Quit button, whose handler needs it, and given the panel once that is
    // complete and hidden.
    InternetChecker& checker = scene.createRoot("InternetChecker").addComponent<InternetChecker>();
    localizedButton(offline, "QuitButton", "Quit", ui::kRight, {-75, 0}, {130, 56}, Color(0.3f, 0.05f, 0.05f))
        .onClick.persistent().add(checker, &InternetChecker::QuitGame);
    offline.setActive(false);
    checker.internetPanel = &offline;

    // Prompts draw above everything else on the menu, the ad and promotion
    // objects included; the language prompt goes on top.
    GameObject& prompts = ui::canvas(scene, "Prompts", 10);
    buildSoundControls(canvas, prompts, menu);
    buildNamePrompt(prompts, menu);
    buildLanguagePrompt(prompts, menu, selection);

    ui::LoadingPanel loading = localizedLoadingPanel(canvas);
    menu.loading = loading.panel;
    menu.LoadingText = loading.text;
    addMainMenuAdObjects(scene, canvas);
    addMainMenuPromotion(scene, canvas);
}

}  // namespace pd::content
