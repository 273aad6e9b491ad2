#pragma once
// The main menu: the first interactive screen. On the first visits it asks
// for the language and the player's name; it shows the in-house promotion
// panel whenever no prompt covers the screen. Play leads to the season choice.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace pd {

class ClickSound;

class Menu_ : public Component {
public:
    Ref<GameObject> loading;
    Ref<GameObject> InputFieldPanel;
    Ref<Text> LoadingText;
    Ref<Text> CashText;
    Ref<GameObject> enterText;
    Ref<InputField> nameField;
    Ref<GameObject> languagePanel;
    Ref<GameObject> soundOffBtn;
    Ref<GameObject> soundOnBtn;
    Ref<GameObject> inhouse;
    Ref<GameObject> soundPanel;
    std::shared_ptr<AsyncLoad> asynLoading;

    // Every object of the scene has had its awake; the prompts open here.
    void start() override;
    // The in-house panel shows exactly when no prompt is up.
    void update() override;

    void Play();
    void MoreGames();
    void RateUs();
    void PrivacyPolicy();
    void ListnerVolume(bool a);
    void SetPlayerName();
    void FreeCash_Fun();
    void SetLanguage_Pref(std::string name);
    void CheckLanguage();
    void LanguagePanelFalse();
    void ActiveInhouse(bool a);
    void PlayAudio();
    Routine Loading(std::string levelName);

private:
    void applySound();
    static bool shown(const Ref<GameObject>& object);
    static void show(const Ref<GameObject>& object, bool active);

    Ref<ClickSound> myAudio;
};

}  // namespace pd
