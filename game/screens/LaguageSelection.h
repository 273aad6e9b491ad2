#pragma once
// The row of language buttons: applies the chosen language to the whole game
// and remembers the button's index, so the same language is applied again
// whenever the selection starts.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace pd {

class LaguageSelection : public Component {
public:
    Ref<GameObject> SettingPanel;
    // Each carries a SetLanguage with its language; the position is the
    // stored index.
    std::vector<Ref<Button>> Buttons;

    void start() override;
    void SaveLangues(int index);
    void SetButtons(int index, bool First);
};

}  // namespace pd
