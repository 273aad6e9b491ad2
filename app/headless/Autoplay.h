#pragma once

namespace pd {

class GameSession;

// Plays the game as a player would, printing one line per step; the exit
// status is 0 when every step was reached.
int runAutoplay(GameSession& session);

}  // namespace pd
