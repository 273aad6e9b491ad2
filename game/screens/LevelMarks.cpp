#include "game/screens/LevelMarks.h"

#include "engine/core/Engine.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/store/ProgressStore.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"

namespace pd {

void LevelMarks::start() {
    ProgressStore& store = Engine::current().store();
    int unlocked = store.getInt("UnlockedLevel");
    // The ring shows what the big Play button starts: the mission stored
    // last, which after a win left by the menu is the one just won.
    int stored = store.getInt("CurentLevel");
    int ringed = stored >= 0 && stored <= unlocked ? stored : unlocked;
    for (std::size_t i = 0; i < marks.size(); ++i) {
        Text* mark = marks[i].get();
        if (!mark) continue;
        int level = static_cast<int>(i);
        // Done: a tick on green. Next: a play sign, ringed, on the action
        // blue, so it reads as "play me", not as a prize. Locked: a padlock.
        mark->text = level < unlocked ? theme::icon::kCheck : level == unlocked ? theme::icon::kPlay : theme::icon::kLock;
        mark->color = level < unlocked || level == unlocked ? theme::kText : theme::kMutedText;
        if (GameObject* button = mark->gameObject().parent())
            if (auto* face = button->getComponent<Image>()) {
                if (level < unlocked) face->color = theme::kSuccess;
                face->ring = level == ringed;
            }
    }
}

PD_REFLECT(LevelMarks) { r.field("marks", &LevelMarks::marks); }

}  // namespace pd
