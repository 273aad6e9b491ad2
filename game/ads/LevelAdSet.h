#pragma once
// Makes its rectangle fill exactly the area between its anchors.

#include "engine/core/Component.h"

namespace pd {

class LevelAdSet : public Component {
public:
    void start() override;
};

}  // namespace pd
