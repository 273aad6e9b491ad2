/*
 * Picks the camera to draw from, projects world points for it, and registers the reflected fields
 * of the render components. Cameras join the engine's roster when enabled and leave it when
 * disabled, and the choice of main camera reads that roster.
 */
#include <cmath>
#include <typeindex>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"

namespace pd {

Camera* Camera::main() {
    Engine* e = Engine::currentOrNull();
    if (!e) return nullptr;
    Camera* best = nullptr;
    for (Component* c : e->roster<Camera>().inHierarchyOrder()) {
        auto* camera = static_cast<Camera*>(c);
        if (camera->isActiveAndEnabled() && (!best || camera->depth > best->depth)) best = camera;
    }
    return best;
}

void Camera::onEnable() { Engine::current().roster<Camera>().join(*this); }

void Camera::onDisable() {
    if (Engine* e = Engine::currentOrNull()) e->roster<Camera>().leave(*this);
}

Vec3 Camera::worldToScreenPoint(Vec3 world) const {
    const Transform& t = transform();
    Vec3 local = t.rotation().inverse() * (world - t.position());
    float z = local.z;
    // At 60 degrees this is about 1.732, so a point 1 up and 1.732 ahead gets ndcY 1 and lands on
    // the top edge, y = 720.
    float scale = 1.0f / std::tan(fieldOfView * 0.5f * kDegToRad);
    float aspect = kVirtualWidth / kVirtualHeight;
    // The floor avoids dividing by zero in the camera's plane; the absolute value keeps points
    // behind from being mirrored, so callers must check the sign of z.
    float divisor = std::fabs(z) < 1e-4f ? 1e-4f : std::fabs(z);
    float ndcX = local.x * scale / aspect / divisor;
    float ndcY = local.y * scale / divisor;
    return {(ndcX * 0.5f + 0.5f) * kVirtualWidth, (ndcY * 0.5f + 0.5f) * kVirtualHeight, z};
}

PD_REFLECT(Camera) { r.field("fieldOfView", &Camera::fieldOfView).field("depth", &Camera::depth); }
PD_REFLECT(ShapeRenderer) { r.field("castShadow", &ShapeRenderer::castShadow).field("emissive", &ShapeRenderer::emissive); }
PD_REFLECT(SpriteRenderer) { r.field("sprite", &SpriteRenderer::sprite).field("billboard", &SpriteRenderer::billboard); }
PD_REFLECT(Light) { r.field("intensity", &Light::intensity).field("ambient", &Light::ambient); }

}  // namespace pd
