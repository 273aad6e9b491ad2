#pragma once
// The lines under a mission's result: on the win panel the reward and the
// mission it unlocked, on the fail panel why it failed (time up, the wrong
// card, the thief gone). Filled each time the panel opens.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace pd {

class GameObject;
class Text;

class OutcomeSummary : public Component {
public:
    bool won = true;
    int reward = 0;
    std::vector<std::string> missionTitles;  // terms, by level index
    Ref<Text> line;    // the reward, or the reason
    Ref<Text> detail;  // the unlocked mission's title
    Ref<GameObject> unlockedRow;

    void onEnable() override;
};

}  // namespace pd
