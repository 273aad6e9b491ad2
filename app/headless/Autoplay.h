#pragma once
// The headless autopilot: the whole game played from a fresh store.

namespace pd {

class GameSession;

// Plays every mission in both seasons as a player would, printing one line
// per screen, task done and level won; the exit status is 0 when all twenty
// were won.
int runAutoplay(GameSession& session);

}  // namespace pd
