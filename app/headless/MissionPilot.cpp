/*
 * Plays one mission through the same keys and buttons a player has, reading the live game state
 * each frame. play() checks for the win and fail panels, lets decide() choose what to do, then
 * runs one frame with the keys just set. decide() deals with open panels first, then button
 * prompts, then movement towards the current target. walkTo() and driveTo() both get their next
 * corner from followPath() and share its cached path, as well as the record of progress that tells
 * them they are stuck. Keys are released at the start of each decision, so a movement lasts only
 * while it is chosen again.
 */
#include "app/headless/MissionPilot.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "app/common/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/navigation/NavigationGrid.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/services/hudnav/HudNavigationElement.h"
#include "engine/services/hudnav/HudNavigationSystem.h"
#include "engine/services/indicator/OffScreenIndicator.h"
#include "engine/services/vehicle/CarController.h"
#include "engine/ui/Button.h"
#include "game/gameplay/Conditioner.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/LevelLayout.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/world/cutscenes/TimelineManager.h"

namespace pd {

namespace {

// followPath() tells walker from car by whether the radius is above 1, so these two must stay on
// either side of that.
constexpr float kWalkerRadius = 0.4f;
constexpr float kCarRadius = 1.3f;
constexpr float kCornerReached = 0.6f;
constexpr float kCarCornerReached = 3.0f;
constexpr double kStuckCheckSeconds = 1.0;
// Shorter than the check interval, so a sidestep is over before progress is measured again.
constexpr double kEscapeSeconds = 0.6;

// releaseKeys() lets go of just these, so a key newly used by the pilot must be added here or it
// would stay held.
const char* const kKeys[] = {"w", "a", "s", "d", "Left Shift"};

bool active(const Ref<GameObject>& object) { return object && object->activeInHierarchy(); }

// Height is ignored: two points on different floors, one above the other, are 0 apart.
float flatDistance(Vec3 a, Vec3 b) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return std::sqrt(dx * dx + dz * dz);
}

// Heading in degrees, 0 along +Z and 90 along +X.
float headingOf(Vec3 direction) { return std::atan2(direction.x, direction.z) * 57.29578f; }

// The difference of two headings can pass half a turn: -340 becomes 20, the short way round.
float wrapDegrees(float angle) {
    while (angle > 180.0f) angle -= 360.0f;
    while (angle < -180.0f) angle += 360.0f;
    return angle;
}

// The enter zone of a car, where a player gets in.
GameObject* carDoor(GameObject& target) {
    // Null when the target has neither child, which is how walkTo() knows it is not heading for a
    // car.
    if (GameObject* door = target.findChild("CarEnter1")) return door;
    return target.findChild("CarEnter2");
}

}  // namespace

void MissionPilot::key(const char* name, bool down) { session_.engine().input().setKey(name, down); }

void MissionPilot::releaseKeys() {
    for (const char* name : kKeys) key(name, false);
}

// Accepts null so that a findChild() result can be passed straight in. True only when the button's
// own press() reports success, which lets callers try again on a later frame.
bool MissionPilot::press(GameObject* button) {
    Button* b = button ? button->getComponent<Button>() : nullptr;
    return b && b->press();
}

// The limit is counted on the engine's clock. While there is no GameManager yet, frames still run
// and the time still counts.
MissionPilot::Outcome MissionPilot::play(const std::string& label, double limitSeconds) {
    label_ = label;
    // With no old target, the first one found counts as new: it resets reachedApproach_ without
    // printing a finished task.
    target_ = nullptr;
    corners_.clear();
    plannedRadius_ = -1.0f;
    cardPressed_ = resultPressed_ = false;
    Engine& engine = session_.engine();
    const double started = engine.time().time();
    Outcome outcome = Outcome::TimedOut;
    while (engine.time().time() - started < limitSeconds) {
        GameManager* manager = GameManager::instance.get();
        if (manager) {
            // Copied before the panels are checked, so it also holds the timer of the frame in
            // which the mission ended.
            timeLeft_ = manager->Timer;
            if (active(manager->GameWinPanel)) {
                outcome = Outcome::Won;
                break;
            }
            if (active(manager->GameFailedPanel)) {
                outcome = Outcome::Failed;
                break;
            }
            decide(*manager);
        }
        session_.frame();
    }
    releaseKeys();
    return outcome;
}

// Either system may be missing: without markers the list is empty, without arrows the agreement
// test fails. With markers on A and B and an arrow on B, B is chosen; with no arrow, A. Null means
// nothing is being pointed at.
GameObject* MissionPilot::currentTarget(GameManager& manager) const {
    auto* system = manager.hudNavSys ? manager.hudNavSys->getComponent<HudNavigationSystem>() : nullptr;
    auto* arrows = manager.Indicator ? manager.Indicator->getComponent<OffScreenIndicator>() : nullptr;
    std::vector<HudNavigationElement*> markers = system ? system->visibleElements() : std::vector<HudNavigationElement*>{};
    // Where marker and arrow agree, that is the place; else the first marker, else the arrow.
    for (HudNavigationElement* marker : markers)
        if (arrows && arrows->hasIndicator(marker->gameObject())) return &marker->gameObject();
    if (!markers.empty()) return &markers.front()->gameObject();
    if (arrows)
        for (const auto& entry : arrows->entries())
            if (entry.target && entry.target->activeInHierarchy()) return entry.target.get();
    return nullptr;
}

void MissionPilot::decide(GameManager& manager) {
    releaseKeys();
    // Panels first: they ask for a choice, not a walk. The brief is read and closed.
    if (active(manager.MainObjectivePanel)) {
        press(manager.MainObjectivePanel->findChild("OkButton"));
        return;
    }
    if (active(manager.CustomizationPanel)) {
        press(manager.CustomizationPanel->findChild("BackButton"));
        return;
    }
    if (active(manager.IdChoosePanel)) {
        GameObject* result = manager.IdChoosePanel->child(layout::idPanel::kResult);
        if (result && result->activeInHierarchy()) {
            // The flag is set only by a press that worked, so a failed one is repeated next frame
            // and a successful one is not.
            if (!resultPressed_) resultPressed_ = press(result->findChild("DoneButton"));
        } else if (!cardPressed_) {
            GameObject* cards = manager.IdChoosePanel->child(layout::idPanel::kCards);
            // The card whose photo matches the one found upstairs: the second.
            cardPressed_ = press(cards ? cards->findChild("Card2") : nullptr);
        }
        return;
    }
    auto* timelines = manager.TimeLtlineController ? manager.TimeLtlineController->getComponent<TimelineManager>() : nullptr;
    if (timelines && active(timelines->CutsceneCamera)) return;  // watching

    GameObject* target = currentTarget(manager);
    // A changed target is taken as the sign that the last task is done. The approach flag is
    // cleared so that the next car is again reached from its side.
    if (target != target_.get()) {
        if (target_)
            std::printf("%s: task done at \"%s\", %.1f s left\n", label_.c_str(), target_->name().c_str(),
                        static_cast<double>(manager.Timer));
        target_ = target;
        reachedApproach_ = false;
    }
    if (active(manager.CarExitBtn)) {
        press(manager.CarExitBtn.get());
        return;
    }
    if (active(manager.doorBtn)) {
        press(manager.doorBtn.get());
        return;
    }
    if (active(manager.Actionbtn) && target) {
        Conditioner* conditioner = manager.Pl_Conditioner.get();
        // Null when the conditioner has no collider; then, as with a zone that does not match, the
        // button is left alone and the pilot keeps moving. A zone matches if it is the target, its
        // child, or shares its parent.
        GameObject* zone = conditioner && conditioner->colObj ? &conditioner->colObj->gameObject() : nullptr;
        // Only the zone the marker points at: others are for later tasks.
        if (zone && (zone == target || zone->parent() == target || target->parent() == zone->parent())) {
            press(manager.Actionbtn.get());
            return;
        }
    }
    if (!target) return;

    if (active(manager.car_controls)) {
        // The car being driven is the one whose controller has canControl set. If neither has, the
        // pilot waits with its keys released.
        for (const Ref<GameObject>& car : {manager.car1, manager.car2}) {
            auto* controller = car ? car->getComponent<CarController>() : nullptr;
            if (controller && controller->canControl) {
                driveTo(*car, target->transform().position());
                return;
            }
        }
        return;
    }
    if (active(manager.Player)) walkTo(manager, *target);
}

bool MissionPilot::followPath(Vec3 from, Vec3 goal, float radius, Vec3& next) {
    NavigationGrid& grid = session_.engine().physics().navigation();
    const std::uint64_t version = grid.version();
    // The path is kept until the goal is over 0.5 from the planned one, the radius changes or the
    // grid's version moves on. Slow drift adds up, since the comparison is with the goal at
    // planning time.
    if (corners_.empty() || radius != plannedRadius_ || flatDistance(goal, plannedGoal_) > 0.5f ||
        version != plannedVersion_) {
        corners_.clear();
        // Without a path the goal itself becomes the only corner, so the mover heads straight for
        // it.
        if (!grid.findPath(from, goal, radius, corners_)) corners_ = {goal};
        plannedGoal_ = goal;
        plannedRadius_ = radius;
        // Read again after the search, so that a version raised during findPath() does not force a
        // new plan on the next call.
        plannedVersion_ = grid.version();
    }
    // A car 2.5 from a corner already turns to the next; a walker goes on to within 0.6. The last
    // corner is never dropped, which keeps front() valid below.
    const float reached = radius > 1.0f ? kCarCornerReached : kCornerReached;
    while (corners_.size() > 1 && flatDistance(from, corners_.front()) < reached) corners_.erase(corners_.begin());
    next = corners_.front();
    return flatDistance(from, goal) > 0.05f;
}

void MissionPilot::walkTo(GameManager& manager, GameObject& target) {
    GameObject& player = *manager.Player;
    const Vec3 here = player.transform().position();
    Vec3 goal = target.transform().position();
    if (GameObject* door = carDoor(target)) {
        // Come round to the driver's side before stepping into the door zone.
        const Vec3 zone = door->transform().position();
        Vec3 out = zone - target.transform().position();
        // Flattened before normalizing; a height difference would otherwise shorten the 3 metres
        // on the ground. With the car at x 10 and the zone at x 9, the approach point is x 6.
        out.y = 0.0f;
        const Vec3 approach = zone + out.normalized() * 3.0f;
        // Stays set once reached; otherwise the goal would jump back to the approach point as the
        // walker left it for the door.
        if (!reachedApproach_ && flatDistance(here, approach) < 0.8f) reachedApproach_ = true;
        goal = reachedApproach_ ? zone : approach;
    }
    Vec3 next;
    if (!followPath(here, goal, kWalkerRadius, next)) return;

    const double now = session_.engine().time().time();
    if (now - lastCheckTime_ > kStuckCheckSeconds) {
        // Less than 0.3 covered since the last check means stuck. Each escape goes to the opposite
        // side from the one before, and the path is dropped so that the next frame plans from the
        // new place.
        if (flatDistance(here, lastCheckPosition_) < 0.3f && now > escapeUntil_) {
            escapeUntil_ = now + kEscapeSeconds;
            escapeTurn_ = -escapeTurn_;
            corners_.clear();
        }
        lastCheckPosition_ = here;
        lastCheckTime_ = now;
    }
    Vec3 direction = next - here;
    direction.y = 0.0f;
    // A quarter turn on the ground: with escapeTurn_ at 1, +Z becomes +X; at -1 it becomes -X.
    if (now < escapeUntil_) direction = Vec3(direction.z * static_cast<float>(escapeTurn_), 0.0f, -direction.x * static_cast<float>(escapeTurn_));
    // A zero direction cannot be normalized; the keys are already released, so the walker stands
    // still.
    if (direction.lengthSquared() < 1e-6f) return;
    direction = direction.normalized();

    // Keys go by the heading the walking controller reads them by.
    auto* walker = player.getComponent<PlayerMovement>();
    const Vec3 forward = walker ? walker->basisForward() : Vec3::forward();
    const Vec3 right = cross(Vec3::up(), forward);
    const float along = dot(direction, forward), across = dot(direction, right);
    constexpr float kDiagonal = 0.38f;  // cos 67.5 degrees: eight directions
    // At 30 degrees to the right, along is 0.87 and across 0.5, so w and d are both held; at 20
    // degrees across is 0.34 and w is held alone.
    key("w", along > kDiagonal);
    key("s", along < -kDiagonal);
    key("d", across > kDiagonal);
    key("a", across < -kDiagonal);
    key("Left Shift", flatDistance(here, goal) > 2.0f);
}

void MissionPilot::driveTo(GameObject& car, Vec3 goal) {
    auto* controller = car.getComponent<CarController>();
    const Vec3 here = car.transform().position();
    Vec3 next;
    if (!followPath(here, goal, kCarRadius, next)) return;
    const double now = session_.engine().time().time();
    const float speed = controller ? controller->speed() : 0.0f;
    if (now - lastCheckTime_ > kStuckCheckSeconds) {
        // Backing out lasts longer than the check interval, so the test on escapeUntil_ keeps a
        // check made meanwhile from extending it.
        if (flatDistance(here, lastCheckPosition_) < 0.5f && now > escapeUntil_) escapeUntil_ = now + 1.2;
        lastCheckPosition_ = here;
        lastCheckTime_ = now;
    }
    const float turn = wrapDegrees(headingOf(next - here) - headingOf(car.transform().forward()));
    if (now < escapeUntil_) {
        // Back out, wheel the other way.
        key("s", true);
        // In reverse the nose swings away from the side the wheel is turned to, so the opposite
        // key brings it round to the corner.
        key(turn > 0.0f ? "a" : "d", true);
        return;
    }
    // Within 4 degrees neither key is held, which keeps the car from weaving about its line.
    key("d", turn > 4.0f);
    key("a", turn < -4.0f);
    // Sharp turns ask for 5, and the last 15 metres cap the rest at 8: at 10 metres, a turn of 60
    // gives 5 and a turn of 10 gives 8.
    float wanted = std::fabs(turn) > 45.0f ? 5.0f : 16.0f;
    if (flatDistance(here, goal) < 15.0f) wanted = std::min(wanted, 8.0f);
    key("w", speed < wanted);
    // Between the wanted speed and 3 above it the car coasts, so throttle and brake do not
    // alternate: for 8, w is held below 8 and s above 11.
    key("s", speed > wanted + 3.0f);
}

}  // namespace pd
