#pragma once
// The player's money in the progress store ("Cash").

namespace pd {

// Adds `amount` (which may be negative) to "Cash" and returns the new
// balance. A hand-edited store near the integer limits saturates instead of
// wrapping round.
int addToCash(int amount);

}  // namespace pd
