#pragma once
// The root of one pop-up on screen: closes it and tells the listeners of its
// kind what the player chose.

#include <string>

#include "engine/core/Component.h"
#include "engine/services/popups/PopupResult.h"

namespace pd {

class PopupListeners;

class PopupDialog : public Component {
public:
    enum class Kind { Rate, Message, Dialog };

    Kind kind = Kind::Message;
    std::string link;  // opened by RATED

    void setListeners(PopupListeners& listeners) { listeners_ = &listeners; }
    // A press of one of its buttons. The dialog is gone before the listeners
    // hear of it, so a listener may open the next pop-up at once.
    void choose(PopupResult result);
    // The back key or a tap beside the window.
    void Close() { choose(PopupResult::Closed); }

private:
    PopupListeners* listeners_ = nullptr;
    bool chosen_ = false;
};

}  // namespace pd
