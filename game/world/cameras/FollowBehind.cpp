#include "game/world/cameras/FollowBehind.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody.h"
#include "game/world/cameras/OrbitCamera.h"

namespace pd {

namespace {
constexpr float kRadians = 0.017453293f;
constexpr float kWalking = 0.5f;  // metres a second: below this the target stands
}  // namespace

void FollowBehind::update() {
    Engine& engine = Engine::current();
    if (engine.time().timeScale() < mathf::kEpsilon) return;
    auto* orbit = gameObject().getComponent<OrbitCamera>();
    if (!orbit || !orbit->enabled() || orbit->focus || !orbit->m_Target || !orbit->m_Target->activeInHierarchy()) return;
    const float dt = engine.time().deltaTime();
    sinceDrag_ = orbit->x != 0.0f ? 0.0f : sinceDrag_ + dt;
    if (sinceDrag_ < holdAfterDrag) return;

    const Transform& target = orbit->m_Target->transform();
    auto* body = orbit->m_Target->getComponent<Rigidbody>();
    const Vec3 velocity = body ? body->velocity : Vec3();
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    if (speed < kWalking) return;

    // The walk's heading against the view's, wrapped to -180..180.
    float across = std::remainder(target.rotation().eulerAngles().y - orbit->m_LookAngle, 360.0f);
    float turn = degreesPerMetre * speed * std::sin(across * kRadians) * dt;
    const float most = fastestTurn * dt;
    turn = std::clamp(turn, -most, most);
    // Never past the walk's own heading.
    if (std::fabs(turn) > std::fabs(across)) turn = across;
    orbit->m_LookAngle += turn;
}

PD_REFLECT(FollowBehind) {
    r.field("degreesPerMetre", &FollowBehind::degreesPerMetre)
        .field("fastestTurn", &FollowBehind::fastestTurn)
        .field("holdAfterDrag", &FollowBehind::holdAfterDrag);
}

}  // namespace pd
