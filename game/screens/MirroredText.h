#pragma once
// Shows another label's words and colour, frame by frame: the countdown
// inside a panel that covers the one on the HUD.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace pd {

class Text;

class MirroredText : public Component {
public:
    Ref<Text> source;

    void lateUpdate() override;
};

}  // namespace pd
