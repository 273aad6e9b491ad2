/*
 * Opens the menu's prompts from what the store already holds, then reacts to the buttons. The
 * start-up step asks for a language once, for a name until one is stored, and sets the volume from
 * the saved choice. From then on update decides each frame whether the in-house panel shows, from
 * the state of the language and name prompts, so handlers need only open or close those. Play
 * shows the loading panel and leaves through the Loading coroutine.
 */
#include "game/screens/Menu_.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/store/ProgressStore.h"
#include "game/ads/AddsCalling.h"
#include "game/analytics/GoogleAnalytics.h"
#include "game/state/CashBalance.h"
#include "game/screens/ClickSound.h"
#include "game/state/SceneNames.h"
#include "game/state/ScreenFlow.h"

namespace pd {

// False for an unset reference, and also for an object that is active itself but sits under an
// inactive parent.
bool Menu_::shown(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

void Menu_::show(const Ref<GameObject>& object, bool active) {
    if (object) object->setActive(active);
}

void Menu_::start() {
    ProgressStore& store = Engine::current().store();
    myAudio = gameObject().getComponent<ClickSound>();
    // The flag is set as soon as the panel opens, not when a language is picked, so leaving
    // without a choice does not bring the prompt back.
    if (store.getInt("CheckLanguage") == 0) {
        show(languagePanel, true);
        show(inhouse, false);
        store.setInt("CheckLanguage", 1);
    }
    applySound();
    // This prompt depends on the key being present, and SetPlayerName writes it only for a
    // non-empty name, so it returns at each start until then.
    if (!store.hasKey("PlayerName")) {
        show(InputFieldPanel, true);
        show(inhouse, false);
    }
    logScreenView("Main Menu");
}

// A first visit (no sound choice stored yet) turns sound on and asks; a
// stored choice, on or off, is kept, so turning sound off stays off.
void Menu_::applySound() {
    Engine& engine = Engine::current();
    ProgressStore& store = engine.store();
    // Has to be read before the default is written below, since that write creates the key.
    bool firstVisit = !store.hasKey("Volume_");
    if (firstVisit) {
        show(soundPanel, true);
        store.setInt("Volume_", 1);
    }
    // Only a stored 1 counts as on; any other number mutes. The button shown is the one for the
    // opposite action.
    bool on = store.getInt("Volume_") == 1;
    engine.audio().setListenerVolume(on ? 1.0f : 0.0f);
    show(soundOffBtn, on);
    show(soundOnBtn, !on);
}

void Menu_::update() {
    if (!inhouse) return;
    bool covered = shown(languagePanel) || shown(InputFieldPanel);
    // Equal flags mean the panel is in the wrong state: active while covered, or inactive while
    // nothing covers it. Writing only then avoids a setActive every frame. A value set elsewhere,
    // as by ActiveInhouse, lasts until the next update if it disagrees with the prompts.
    if (inhouse->activeSelf() == covered) inhouse->setActive(!covered);
}

void Menu_::PlayAudio() {
    if (myAudio) myAudio->Play();
}

void Menu_::Play() {
    PlayAudio();
    show(loading, true);
    startRoutine(Loading(scenes::kModeSelection));
    AddsCalling::Show_Ads();
    Log::info("Play");
}

void Menu_::MoreGames() {
    PlayAudio();
    AddsCalling::More_Games();
}

void Menu_::RateUs() {
    PlayAudio();
    AddsCalling::Show_Rating();
}

void Menu_::PrivacyPolicy() {
    PlayAudio();
    std::string url = Engine::current().settings().getString("privacyPolicy.url");
    // Only web pages: the opener must never be handed a file or an app link
    // from a mistyped setting.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::error("Setting privacyPolicy.url ('" + url + "') is not an http(s) address; the privacy policy is not opened.");
        return;
    }
    Engine::current().platform().openURL(url);
}

// Writes the same key that applySound reads, so the choice holds at the next start.
void Menu_::ListnerVolume(bool a) {
    Engine& engine = Engine::current();
    engine.store().setInt("Volume_", a ? 1 : 0);
    engine.audio().setListenerVolume(a ? 1.0f : 0.0f);
}

void Menu_::SetPlayerName() {
    // A missing field is treated like an empty entry: nothing is stored, the hint appears and the
    // prompt stays open.
    std::string name = nameField ? nameField->text : std::string();
    if (!name.empty()) {
        Engine::current().store().setString("PlayerName", name);
        show(InputFieldPanel, false);
    } else {
        show(enterText, true);
    }
    // After an empty entry the name prompt still covers the screen, so the next update hides this
    // panel again.
    show(inhouse, true);
}

void Menu_::FreeCash_Fun() {
    int cash = addToCash(300);
    if (CashText) CashText->text = std::to_string(cash);
}

void Menu_::SetLanguage_Pref(std::string name) {
    Engine::current().store().setInt("LanguageSet", 1);
    // The panel stays up for this delay, and update keeps the in-house panel hidden until it
    // closes. The name passed in goes only to the screen log.
    invoke(&Menu_::LanguagePanelFalse, 1.5f);
    logScreenView("Language selected : " + name);
}

void Menu_::CheckLanguage() { Engine::current().store().setInt("CheckLanguage", 1); }

void Menu_::LanguagePanelFalse() {
    show(languagePanel, false);
    show(inhouse, true);
}

void Menu_::ActiveInhouse(bool a) { show(inhouse, a); }

Routine Menu_::Loading(std::string levelName) {
    // The wait comes before the load begins, so the loading panel stays up at least this long
    // however fast the scene loads.
    co_await wait(1.5);
    co_await loadInBackground(levelName, LoadingText, "  %");
}

PD_REFLECT(Menu_) {
    r.field("loading", &Menu_::loading)
        .field("InputFieldPanel", &Menu_::InputFieldPanel)
        .field("LoadingText", &Menu_::LoadingText)
        .field("CashText", &Menu_::CashText)
        .field("enterText", &Menu_::enterText)
        .field("nameField", &Menu_::nameField)
        .field("languagePanel", &Menu_::languagePanel)
        .field("soundOffBtn", &Menu_::soundOffBtn)
        .field("soundOnBtn", &Menu_::soundOnBtn)
        .field("inhouse", &Menu_::inhouse)
        .field("soundPanel", &Menu_::soundPanel)
        .method("Play", &Menu_::Play)
        .method("MoreGames", &Menu_::MoreGames)
        .method("RateUs", &Menu_::RateUs)
        .method("PrivacyPolicy", &Menu_::PrivacyPolicy)
        .method("ListnerVolume", &Menu_::ListnerVolume)
        .method("SetPlayerName", &Menu_::SetPlayerName)
        .method("FreeCash_Fun", &Menu_::FreeCash_Fun)
        .method("SetLanguage_Pref", &Menu_::SetLanguage_Pref)
        .method("CheckLanguage", &Menu_::CheckLanguage)
        .method("LanguagePanelFalse", &Menu_::LanguagePanelFalse)
        .method("ActiveInhouse", &Menu_::ActiveInhouse)
        .method("PlayAudio", &Menu_::PlayAudio);
}

}  // namespace pd
