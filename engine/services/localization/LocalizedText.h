#pragma once
// Shows a term in the current language on the Text of its object (or as the
// placeholder of its input field), and follows every language switch while
// the object is on screen.

#include <string>

#include "engine/core/Component.h"

namespace pd {

class LocalizedText : public Component {
public:
    std::string term;

    void onEnable() override;
    void onDisable() override;
    // Writes the translation now; for code that changes `term` at run time.
    void refresh();

private:
    int listener_ = 0;
};

}  // namespace pd
