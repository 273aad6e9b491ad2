/*
 * Holds the fixed table that links keys to on-screen buttons and answers lookups in it.
 */
#include "app/game/ButtonKeys.h"

#include <array>

namespace pd {

namespace {

// Row order carries meaning, because the first match wins: the door button is listed under "e"
// before "f", so its cap reads E.
constexpr std::array kKeys{
    ButtonKey{"e", "E", "/Canvas/CarExitButton", true},
    ButtonKey{"e", "E", "/Canvas/CarControls/CarExitButton2", true},
    ButtonKey{"e", "E", "/Canvas/DoorButton", true},
    ButtonKey{"e", "E", "/Canvas/ActionButton", true},
    ButtonKey{"f", "F", "/Canvas/DoorButton", true},
    ButtonKey{"l", "L", "/Canvas/CarControls/HornButton", true},
    ButtonKey{"t", "T", "/Canvas/TaskButton", true},
    ButtonKey{"p", "P", "/Canvas/PausePanel/ResumeButton", true},
    ButtonKey{"p", "P", "/Canvas/PauseButton", true},
    ButtonKey{"escape", "Esc", "/Canvas/PausePanel/ResumeButton", true},
    ButtonKey{"escape", "Esc", "/Canvas/PauseButton", true},
    ButtonKey{"return", "Enter", "/Canvas/MainObjectivePanel/OkButton", true},
    ButtonKey{"return", "Enter", "/Canvas/GameWinPanel/NextButton", true},
    ButtonKey{"space", "Space", "/Canvas/SkipCutsceneButton", true},
    ButtonKey{"left shift", "Shift", "/Canvas/RunButton", false},
};

}  // namespace

// The span views static data, so it stays valid for the whole run.
std::span<const ButtonKey> buttonKeys() { return kKeys; }

// Compares the whole path exactly; a path without a row gives null, which callers must handle.
const char* keyCapFor(const std::string& path) {
    for (const ButtonKey& k : kKeys)
        if (path == k.path) return k.cap;
    return nullptr;
}

}  // namespace pd
