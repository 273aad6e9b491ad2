#pragma once
// Plays one loaded mission of "GamePlayMain" as a first-time player would:
// it follows the navigation marker (or the off-screen arrow), walks and
// drives with the keys along a path planned on the navigation grid, and
// presses the buttons the mission shows. It only reads game state; every
// change goes through the input state or a button press.

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Vec.h"

namespace pd {

class GameManager;
class GameSession;

class MissionPilot {
public:
    enum class Outcome { Won, Failed, TimedOut };

    explicit MissionPilot(GameSession& session) : session_(session) {}

    // Steps frames until the level's win or fail panel shows, at most
    // `limitSeconds` of game time. `label` starts each printed line.
    Outcome play(const std::string& label, double limitSeconds);
    // Time left on the countdown when the last play ended.
    float timeLeft() const { return timeLeft_; }

private:
    void decide(GameManager& manager);
    GameObject* currentTarget(GameManager& manager) const;
    void walkTo(GameManager& manager, GameObject& target);
    void driveTo(GameObject& car, Vec3 goal);
    bool followPath(Vec3 from, Vec3 goal, float radius, Vec3& next);
    bool press(GameObject* button);
    void releaseKeys();
    void key(const char* name, bool down);

    GameSession& session_;
    std::string label_;
    float timeLeft_ = 0.0f;

    Ref<GameObject> target_;
    bool reachedApproach_ = false;
    // The planned path and what it was planned for.
    std::vector<Vec3> corners_;
    Vec3 plannedGoal_;
    float plannedRadius_ = -1.0f;
    std::uint64_t plannedVersion_ = 0;
    // Stuck detection: where we were a second ago, and a short way out.
    Vec3 lastCheckPosition_;
    double lastCheckTime_ = 0.0;
    double escapeUntil_ = 0.0;
    int escapeTurn_ = 1;
    bool cardPressed_ = false;
    bool resultPressed_ = false;
};

}  // namespace pd
