#include "game/world/cameras/FollowBehind.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/gameplay/PlayerMovement.h"
#include "game/world/cameras/OrbitCamera.h"

namespace pd {

namespace {
constexpr float kWalking = 0.5f;  // metres a second: below this a target without a walker stands
}  // namespace

void FollowBehind::update() {
    Engine& engine = Engine::current();
    if (engine.time().timeScale() < mathf::kEpsilon) return;
    auto* orbit = gameObject().getComponent<OrbitCamera>();
    if (!orbit || !orbit->enabled() || orbit->focus || !orbit->m_Target || !orbit->m_Target->activeInHierarchy()) return;
    const float dt = engine.time().deltaTime();
    sinceDrag_ = orbit->x != 0.0f ? 0.0f : sinceDrag_ + dt;
    if (sinceDrag_ < holdAfterDrag) return;

    GameObject& target = *orbit->m_Target;
    auto* walker = target.getComponent<PlayerMovement>();
    bool walking = walker && walker->moving();
    if (!walker) {
        auto* body = target.getComponent<Rigidbody>();
        const Vec3 v = body ? body->velocity : Vec3();
        walking = v.x * v.x + v.z * v.z >= kWalking * kWalking;
    }
    sinceWalk_ = walking ? 0.0f : sinceWalk_ + dt;

    // The target's heading against the view's, wrapped to -180..180.
    const float across = std::remainder(target.transform().rotation().eulerAngles().y - orbit->m_LookAngle, 360.0f);
    // Outside the cone the view holds even while the player stands: a view
    // swung round behind someone who stopped facing it would turn the next
    // tap of a key the other way.
    if (std::fabs(across) > forwardCone) return;
    float rate = 0.0f;
    if (walking) rate = walkingRecentre;
    else if (sinceWalk_ >= idleBefore) rate = idleRecentre;
    if (rate <= 0.0f) return;

    // Eases in: most of the way in a few seconds, never past the heading.
    float turn = across * (1.0f - std::exp(-rate * dt));
    const float most = fastestTurn * dt;
    turn = std::clamp(turn, -most, most);
    orbit->m_LookAngle += turn;
    if (walker) walker->viewTurnedAutomatically(turn);
}

PD_REFLECT(FollowBehind) {
    r.field("forwardCone", &FollowBehind::forwardCone)
        .field("walkingRecentre", &FollowBehind::walkingRecentre)
        .field("idleRecentre", &FollowBehind::idleRecentre)
        .field("idleBefore", &FollowBehind::idleBefore)
        .field("fastestTurn", &FollowBehind::fastestTurn)
        .field("holdAfterDrag", &FollowBehind::holdAfterDrag);
}

}  // namespace pd
