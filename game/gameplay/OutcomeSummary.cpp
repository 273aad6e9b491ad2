/*
 * Fills the result lines whenever the panel is enabled, reading the level controller and the store
 * at that moment. A win takes the reward from its own field and the unlocked mission from the
 * store; a failure derives its reason from the countdown, the wrong-card count and the level
 * index, so these must be final before the panel opens.
 */
#include "game/gameplay/OutcomeSummary.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/services/localization/Localization.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"

namespace pd {

void OutcomeSummary::onEnable() {
    Engine& engine = Engine::current();
    Localization& words = engine.localization();
    GameManager* m = GameManager::instance.get();
    if (won) {
        if (Text* t = line.get()) t->text = "+" + std::to_string(reward);
        // A first win of the furthest mission opens the next one.
        int level = m ? m->currentLevel : engine.store().getInt("CurentLevel");
        int next = level + 1;
        // With six titles, winning level 2 while "UnlockedLevel" holds 3 shows title 3; winning
        // level 1 then gives 2 and hides the row. The size test stops the last level from indexing
        // past the titles.
        bool opened = engine.store().getInt("UnlockedLevel") == next && next < static_cast<int>(missionTitles.size());
        if (GameObject* row = unlockedRow.get()) row->setActive(opened);
        if (Text* t = detail.get(); t && opened) t->text = words.translate(missionTitles[static_cast<std::size_t>(next)]);
        return;
    }
    // Time running out, two wrong cards and the thief's escape (the park
    // mission) are the ways a mission fails.
    constexpr int kThiefLevel = 6;
    // The first match wins, so an expired countdown outranks two wrong cards. Testing for a null
    // controller first lets the later branches dereference it.
    std::string reason = !m || m->Timer <= 0.0f ? "Time is up!"
                         : m->wrongId > 1       ? "That was the wrong card twice."
                         : m->currentLevel == kThiefLevel ? "The thief got away!"
                                                          : "";
    if (Text* t = line.get()) t->text = reason.empty() ? "" : words.translate(reason);
}

PD_REFLECT(OutcomeSummary) {
    r.field("won", &OutcomeSummary::won)
        .field("reward", &OutcomeSummary::reward)
        .field("line", &OutcomeSummary::line)
        .field("detail", &OutcomeSummary::detail)
        .field("unlockedRow", &OutcomeSummary::unlockedRow);
}

}  // namespace pd
