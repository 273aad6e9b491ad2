#pragma once
// Our stand-in for the phone's own dialogs: rate-us, message and yes/no
// pop-ups drawn in-game on a canvas above everything else. Each dialog
// survives scene changes like a native one, goes away when a button is
// pressed (or the player taps beside it) and reports what was pressed to the
// listeners of its kind.

#include <string>

#include "engine/services/popups/PopupListeners.h"

namespace pd {

class GameObject;

struct RatePopupTexts {
    std::string title;
    std::string message;
    std::string rateButton;     // RATED: opens `link` first
    std::string laterButton;    // REMIND
    std::string declineButton;  // DECLINED; an empty text leaves the button out
    std::string link;           // the store page the rate button opens
};

class NativePopups {
public:
    // Above the game's canvases and the test ad page.
    static constexpr int kSortOrder = 30000;

    static GameObject& showRatePopup(const RatePopupTexts& texts);
    static GameObject& showMessage(const std::string& title, const std::string& message, const std::string& button);
    static GameObject& showDialog(const std::string& title, const std::string& message, const std::string& yesButton,
                                  const std::string& noButton);

    static PopupListeners& rateCompleted();
    static PopupListeners& messageCompleted();
    static PopupListeners& dialogCompleted();
};

}  // namespace pd
