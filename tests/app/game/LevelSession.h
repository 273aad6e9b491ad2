#pragma once
// A fresh game on a data folder of its own, launched and quiet in the log,
// for tests that play in the level scene: set the store, enter the level,
// look. The session shuts down as a closing game would when this goes.

#include <memory>
#include <string>

namespace pd {

class Engine;
class GameManager;
class GameSession;

class LevelSession {
public:
    // `name` keeps the data folders of test binaries running at once apart.
    explicit LevelSession(const std::string& name);
    ~LevelSession();
    LevelSession(const LevelSession&) = delete;
    LevelSession& operator=(const LevelSession&) = delete;

    // Loads "GamePlayMain" with the store as set so far, then runs it.
    void enterLevel(double seconds = 1.0);

    Engine& engine();
    GameSession& session() { return *session_; }
    // The level's controller; null before enterLevel.
    GameManager* manager() const;

private:
    std::unique_ptr<GameSession> session_;
};

}  // namespace pd
