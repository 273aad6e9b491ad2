/*
 * Drives a pursuing character from three sides that share Target, speed and the animation flags. A
 * repeating scan coroutine chooses Target from what it can see and starts or ends the chase.
 * update steers to Target every frame, or holds the character still without one. Waypoint contacts
 * advance a counter in GameManager and set two timers. start fetches the agent and the animator,
 * and the code copes with either being absent.
 */
#include "game/world/thief/FieldOfView.h"

#include <cmath>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/gameplay/GameManager.h"

namespace pd {

namespace {
constexpr float kScanInterval = 0.2f;
constexpr float kChaseSpeed = 7.0f;
constexpr float kWalkSpeed = 4.0f;
constexpr float kCatchDistance = 2.0f;
constexpr float kPauseAtWaypoint = 2.5f;
constexpr float kWaypointRearm = 4.5f;
}  // namespace

void FieldOfView::start() {
    nav = gameObject().getComponent<NavMeshAgent>();
    anim = gameObject().getComponent<Animator>();
    startRoutine(FindTargetsWithDelay(kScanInterval));
}

Routine FieldOfView::FindTargetsWithDelay(float delay) {
    while (true) {
        co_await wait(delay);
        FindVisibleTargets();
    }
}

void FieldOfView::FindVisibleTargets() {
    // Rebuilt on every scan, so an empty list afterwards means nothing is in sight now.
    visibleTargets.clear();
    PhysicsWorld& physics = Engine::current().physics();
    const Vec3 eye = transform().position();
    const Vec3 forward = transform().forward();
    // The tests run from coarse to fine: radius and target mask, then the cone, then a ray for
    // obstacles.
    for (Collider* candidate : physics.overlapSphere(eye, viewRadius, targetMask)) {
        GameObject& object = candidate->gameObject();
        const Vec3 there = object.transform().position();
        // Height counts towards the angle, as neither vector is flattened. With viewAngle 90 a
        // target 44 degrees off the heading passes and one at 45 does not.
        const Vec3 direction = (there - eye).normalized();
        // Strict: a target exactly on the edge of the cone is not seen.
        if (!(angleBetween(forward, direction) < viewAngle * 0.5f)) continue;
        // The ray ends at the target's distance, so an obstacle behind the target does not hide
        // it.
        if (physics.raycast(eye, direction, distance(eye, there), obstacleMask, nullptr)) continue;
        visibleTargets.emplace_back(&object);
    }
    // The first in the order the physics query returned, which need not be the nearest.
    PlayerTarget = visibleTargets.empty() ? Ref<GameObject>() : visibleTargets.front();

    if (PlayerTarget) {
        detect = true;
        setBool("Run", true);
        setSpeed(kChaseSpeed);
        Target = PlayerTarget;
        if (distance(eye, Target->transform().position()) <= kCatchDistance) Log::info("Pkrloo");
    } else if (detect) {
        // Lowering detect keeps later empty scans out of this branch, so a loss is handled once
        // and not five times a second.
        Target = nullptr;
        detect = false;
        // Drop the chase path as well: the agent may update before us in a
        // frame, and a leftover path would carry the thief a step at
        // whatever speed was last set, where he is meant to stand.
        if (nav) nav->resetPath();
        if (!Lost) startRoutine(LostTarget());
    }
}

Routine FieldOfView::LostTarget() {
    // Set before the wait, because FindVisibleTargets tests it to avoid starting a second
    // countdown beside this one.
    Lost = true;
    co_await wait(LostTime);
    // A sighting during the wait keeps the chase going and leaves Lost set.
    if (!Lost || detect) co_return;
    PlayerTarget = nullptr;
    setBool("Run", false);
    setBool("Walk", true);
    setSpeed(kWalkSpeed);
    Lost = false;
}

void FieldOfView::update() {
    if (Target) {
        // The position is read every frame, so the path follows a moving target between scans.
        if (nav) nav->setDestination(Target->transform().position());
        return;
    }
    // Without a Target the flags and the speed are cleared on every update, so values set
    // elsewhere last only until the next one.
    setBool("Run", false);
    setBool("Walk", false);
    setSpeed(0.0f);
}

void FieldOfView::onTriggerEnter(Collider& other) {
    GameObject& marker = other.gameObject();
    if (marker.name() != "WayPoint") return;
    colObj = &other;
    // Switched off so that the same marker cannot trigger again during the pause. Re_Enable_Col is
    // due 4.5 s after the contact, 2 s after Re_Target.
    if (auto* box = marker.getComponent<BoxCollider>()) box->setEnabled(false);
    // Cycles through 0 to MaxWayPoints - 1: with a maximum of 4, a count of 2 becomes 3 and 3
    // becomes 0.
    if (GameManager* manager = GameManager::instance.get())
        manager->wayPointCount = manager->wayPointCount < manager->MaxWayPoints - 1 ? manager->wayPointCount + 1 : 0;
    setSpeed(0.0f);
    setBool("Walk", false);
    invoke(&FieldOfView::Re_Target, kPauseAtWaypoint);
    invoke(&FieldOfView::Re_Enable_Col, kWaypointRearm);
}

void FieldOfView::Re_Target() {
    setSpeed(kWalkSpeed);
    setBool("Walk", true);
}

void FieldOfView::Re_Enable_Col() {
    if (!colObj) return;
    if (auto* box = colObj->gameObject().getComponent<BoxCollider>()) box->setEnabled(true);
}

// Example: with a heading of 90, a local angle of -45 becomes 45 and gives about (0.71, 0, 0.71).
Vec3 FieldOfView::DirFromAngle(float angleInDegrees, bool angleIsGlobal) const {
    if (!angleIsGlobal) angleInDegrees += transform().eulerAngles().y;
    const float radians = angleInDegrees * 0.017453292f;
    return {std::sin(radians), 0.0f, std::cos(radians)};
}

void FieldOfView::setSpeed(float speed) {
    if (nav) nav->speed = speed;
}

void FieldOfView::setBool(const char* name, bool value) {
    if (anim) anim->setBool(name, value);
}

PD_REFLECT(FieldOfView) {
    r.field("viewRadius", &FieldOfView::viewRadius)
        .field("viewAngle", &FieldOfView::viewAngle)
        .field("targetMask", &FieldOfView::targetMask)
        .field("obstacleMask", &FieldOfView::obstacleMask)
        .field("nav", &FieldOfView::nav)
        .field("anim", &FieldOfView::anim)
        .field("visibleTargets", &FieldOfView::visibleTargets)
        .field("Target", &FieldOfView::Target)
        .field("colObj", &FieldOfView::colObj)
        .field("PlayerTarget", &FieldOfView::PlayerTarget)
        .field("LostTime", &FieldOfView::LostTime)
        .field("Lost", &FieldOfView::Lost)
        .field("detect", &FieldOfView::detect)
        .method("Re_Target", &FieldOfView::Re_Target);
}

}  // namespace pd
