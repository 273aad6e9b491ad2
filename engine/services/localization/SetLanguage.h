#pragma once
// Sits on a language button: applying makes its language the game's current
// language at once, and every localized text on screen follows.

#include <string>

#include "engine/core/Component.h"

namespace pd {

class SetLanguage : public Component {
public:
    std::string language;  // a column name of the translation table ("French")

    // False (and a log line from the table) for a language it does not have.
    bool ApplyLanguage();
};

}  // namespace pd
