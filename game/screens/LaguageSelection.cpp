/*
 * Keeps the language buttons, the stored index and the active language in step. start() restores
 * the stored choice and SaveLangues() stores a new one; both end in SetButtons(), which locks the
 * chosen button and applies the language through the SetLanguage it carries.
 */
#include "game/screens/LaguageSelection.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/services/localization/SetLanguage.h"
#include "engine/store/ProgressStore.h"

namespace pd {

void LaguageSelection::start() {
    ProgressStore& store = Engine::current().store();
    int index = store.getInt("language");
    // With 5 buttons the valid indices are 0 to 4, so a stored 5 falls back to 0. The store keeps
    // its old value, and with no buttons at all SetButtons() refuses the 0 as well.
    if (index < 0 || static_cast<std::size_t>(index) >= Buttons.size()) {
        Log::error("Stored \"language\" " + std::to_string(index) + " has no language button (there are " +
                   std::to_string(Buttons.size()) + "); using button 0.");
        index = 0;
    }
    if (store.getInt("First") != 0) {
        if (SettingPanel) SettingPanel->setActive(false);
        SetButtons(index, false);
    } else {
        // On the first run the panel opens by itself, and the flag is stored at once, so later
        // starts keep it closed even if nothing was picked.
        if (SettingPanel) SettingPanel->setActive(true);
        store.setInt("First", 1);
        SetButtons(index, true);
    }
}

void LaguageSelection::SaveLangues(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= Buttons.size()) {
        Log::error("SaveLangues(" + std::to_string(index) + "): there is no such language button; nothing stored.");
        return;
    }
    Engine::current().store().setInt("language", index);
    SetButtons(index, false);
}

void LaguageSelection::SetButtons(int index, bool First) {
    // Releases the button locked by the previous choice before a new one is locked.
    for (const Ref<Button>& button : Buttons)
        if (button) button->interactable = true;
    // Checked again because this method is also reachable by reflection, and an entry in range may
    // still be unset.
    if (index < 0 || static_cast<std::size_t>(index) >= Buttons.size() || !Buttons[static_cast<std::size_t>(index)]) {
        Log::error("Language button " + std::to_string(index) + " does not exist; the language stays " +
                   Engine::current().localization().language() + ".");
        return;
    }
    Button& chosen = *Buttons[static_cast<std::size_t>(index)];
    // On the first run the preset button stays pressable, so the player can confirm that language
    // and have it saved.
    if (!First) chosen.interactable = false;
    if (auto* setter = chosen.gameObject().getComponent<SetLanguage>()) setter->ApplyLanguage();
    else Log::error("Language button " + chosen.gameObject().path() + " carries no SetLanguage.");
}

PD_REFLECT(LaguageSelection) {
    r.field("SettingPanel", &LaguageSelection::SettingPanel)
        .field("Buttons", &LaguageSelection::Buttons)
        .method("SaveLangues", &LaguageSelection::SaveLangues)
        .method("SetButtons", &LaguageSelection::SetButtons);
}

}  // namespace pd
