#pragma once
// The button click of a screen: a one-shot clip played through the engine's
// audio at the listener volume.

#include <string>

#include "engine/core/Component.h"

namespace pd {

class ClickSound : public Component {
public:
    std::string clip = "click";

    void Play();
};

}  // namespace pd
