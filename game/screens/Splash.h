#pragma once
// The first scene of the build: hands over to the main menu after 10 s.

#include "engine/core/Component.h"

namespace pd {

class Splash : public Component {
public:
    void start() override;
    void LoadNext();
};

}  // namespace pd
