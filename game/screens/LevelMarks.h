#pragma once
// Marks each mission button of the level selection: a tick on the missions
// already done, a play sign on the one to play next, a lock on the rest,
// and a ring round the one the screen's Play button starts.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace pd {

class Text;

class LevelMarks : public Component {
public:
    std::vector<Ref<Text>> marks;  // one per mission, in order

    void start() override;
};

}  // namespace pd
