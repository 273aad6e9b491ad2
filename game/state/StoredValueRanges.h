#pragma once
// The values the game's integer keys may hold when read back from the
// progress store. A hand-edited or damaged store then reads as the nearest
// value the game can work with ("UnlockedLevel" -5 as 0, so the first win
// still unlocks the next level), with a log line, instead of locking the
// player out. Writes are the writers' own matter (the Cash helper saturates).

namespace pd {

class ProgressStore;

void registerStoredValueRanges(ProgressStore& store);

}  // namespace pd
