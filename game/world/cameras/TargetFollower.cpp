/*
 * Drives the following of a target. The three update entry points pass their own kind and time
 * step to step, which calls FollowTarget when the kind matches m_UpdateType. The search for a lost
 * player comes before that check, so it also runs in steps that do not follow.
 */
#include "game/world/cameras/TargetFollower.h"

#include "engine/core/Engine.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/cameras/FindWithTag.h"

namespace pd {

void TargetFollower::start() {
    if (m_AutoTargetPlayer) FindAndTargetPlayer();
    if (m_Target) targetRigidbody = m_Target->getComponent<Rigidbody>();
}

void TargetFollower::SetTarget(Ref<GameObject> newTransform) { m_Target = std::move(newTransform); }

void TargetFollower::FindAndTargetPlayer() {
    // When no active player is found the old target stays, and the next step searches again.
    if (GameObject* player = findActiveObjectWithTag("Player")) SetTarget(player);
}

void TargetFollower::step(UpdateType kind, float deltaTime) {
    // Only the target's own flag counts: a player inside a switched-off
    // parent stays the target, as the scenes expect.
    if (m_AutoTargetPlayer && (!m_Target || !m_Target->activeSelf())) FindAndTargetPlayer();
    if (m_UpdateType == kind) FollowTarget(deltaTime);
}

void TargetFollower::fixedUpdate() { step(UpdateType::FixedUpdate, Engine::current().time().fixedDeltaTime()); }
void TargetFollower::lateUpdate() { step(UpdateType::LateUpdate, Engine::current().time().deltaTime()); }
void TargetFollower::ManualUpdate() { step(UpdateType::ManualUpdate, Engine::current().time().deltaTime()); }

}  // namespace pd
