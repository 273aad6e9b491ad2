#include "game/world/cameras/CameraClearance.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/world/cameras/OrbitCamera.h"

namespace pd {

namespace {

bool partOf(const GameObject* object, const GameObject* whole) {
    for (; object; object = object->parent())
        if (object == whole) return true;
    return false;
}

}  // namespace

void CameraClearance::awake() {
    auto* orbit = gameObject().getComponent<OrbitCamera>();
    if (orbit && orbit->m_Cam) {
        rest_ = orbit->m_Cam->transform().localPosition;
        haveRest_ = true;
    }
}

float CameraClearance::clearShare(Vec3 from, Vec3 to) const {
    const Vec3 way = to - from;
    const float length = way.length();
    if (length < 1e-3f) return 1.0f;
    auto* orbit = gameObject().getComponent<OrbitCamera>();
    const GameObject* player = orbit ? orbit->m_Target.get() : nullptr;
    for (const RaycastHit& hit : Engine::current().physics().raycastAll(from, way * (1.0f / length), length, PhysicsWorld::kAllLayers, false)) {
        const Collider* wall = hit.collider;
        if (!wall || wall->attachedRigidbody() || partOf(&wall->gameObject(), player)) continue;
        // Desks, benches and kerbs are seen over from the camera's height.
        const Aabb box = wall->bounds();
        if (box.max.y - box.min.y < lowestWall) continue;
        return hit.distance / length;
    }
    return 1.0f;
}

void CameraClearance::lateUpdate() {
    // The camera's place changes only the picture: with nothing drawn, the
    // rays are not worth their cost.
    if (!Engine::current().drawsFrames()) return;
    auto* orbit = gameObject().getComponent<OrbitCamera>();
    if (!haveRest_ || !orbit || !orbit->m_Cam || !orbit->m_Target) return;
    GameObject* lens = orbit->m_Cam.get();
    GameObject* pivot = lens->parent();
    if (!pivot) return;
    const float arm = rest_.length();
    if (arm < 1e-3f) return;

    const Vec3 chest = pivot->transform().position();
    const Vec3 wanted = pivot->transform().transformPoint(rest_);
    const Vec3 feet = orbit->m_Target->transform().position() + Vec3{0, 0.3f, 0};
    // The ray from the feet runs to the camera's place as seen from them.
    float share = std::min(clearShare(chest, wanted), clearShare(feet, wanted));
    if (share < 1.0f) share = std::max(0.0f, share - wallGap / arm);
    share = std::clamp(share, std::min(1.0f, nearest / arm), 1.0f);

    const float dt = Engine::current().time().deltaTime();
    reach_ = share < reach_ ? share : std::min(share, reach_ + easeOut / arm * dt);
    // Pulled in, it also rises over the walls and turns down by as much as
    // its new place looks down more steeply at the chest than its own.
    const Vec3 place = rest_ * reach_ + Vec3{0, (1.0f - reach_) * rise, 0};
    lens->transform().localPosition = place;
    if (reach_ < 1.0f) {
        auto downTo = [](Vec3 p) { return std::atan2(p.y, std::max(0.01f, std::hypot(p.x, p.z))) * 57.29578f; };
        lens->transform().localRotation = Quat::euler(orbit->xRotationAngleCam + downTo(place) - downTo(rest_), 0, 0);
    }
}

PD_REFLECT(CameraClearance) {
    r.field("wallGap", &CameraClearance::wallGap)
        .field("nearest", &CameraClearance::nearest)
        .field("easeOut", &CameraClearance::easeOut)
        .field("lowestWall", &CameraClearance::lowestWall)
        .field("rise", &CameraClearance::rise);
}

}  // namespace pd
