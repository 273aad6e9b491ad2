/*
 * Checks category names, builds the store keys of owned items and looks those keys up in the
 * progress store.
 */
#include "game/gameplay/Wardrobe.h"

#include "engine/core/Engine.h"
#include "engine/store/ProgressStore.h"

namespace pd::wardrobe {

bool isCategory(const std::string& name) {
    for (const char* category : kCategories)
        if (name == category) return true;
    return false;
}

std::string ownedKey(const std::string& category, int index) { return category + "Owned" + std::to_string(index); }

bool ownsAny(const std::string& category, int first, int last) {
    ProgressStore& store = Engine::current().store();
    // Both ends count, and only a value of 1 means owned: Tie with 1 and 4 reads TieOwned1 to
    // TieOwned4.
    for (int i = first; i <= last; ++i)
        if (store.getInt(ownedKey(category, i)) == 1) return true;
    return false;
}

}  // namespace pd::wardrobe
