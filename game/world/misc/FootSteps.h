#pragma once
// Step sounds, called by name from the character's walk and run animations.

#include <string>

#include "engine/core/Component.h"

namespace pd {

class Audio;

class FootSteps : public Component {
public:
    // The engine mixes one-shots itself; this is the mixer the steps go to.
    Audio* audioSource = nullptr;
    std::string clip;

    void awake() override;
    // Overlaps any step still sounding.
    void Step();
};

}  // namespace pd
