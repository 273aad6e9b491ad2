/*
 * Changes the stored "Cash" balance by reading it, adding in 64 bits, clamping to the int range
 * and writing it back.
 */
#include "game/state/CashBalance.h"

#include <cstdint>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/store/ProgressStore.h"

namespace pd {

int addToCash(int amount) {
    ProgressStore& store = Engine::current().store();
    // Widened before adding: 2147483647 + 5 gives 2147483652, which is then stored as 2147483647.
    std::int64_t sum = static_cast<std::int64_t>(store.getInt("Cash")) + amount;
    if (sum > std::numeric_limits<int>::max()) sum = std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) sum = std::numeric_limits<int>::min();
    store.setInt("Cash", static_cast<int>(sum));
    return static_cast<int>(sum);
}

}  // namespace pd
