/*
 * Each frame finds the open outfit page and moves the camera part of the way to the anchor with
 * the same index. Only the position changes, not the rotation. With no page open the camera stays
 * where it is.
 */
#include "game/world/cameras/CamPosChecking.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/math/Mathf.h"

namespace pd {

namespace {
// Also serves in update as the value for "no page open", since valid pages run from 0 to 5.
constexpr std::size_t kPageCount = 6;
// Below this squared distance two positions count as equal.
constexpr float kSamePositionSquared = 9.9999994e-11f;
}  // namespace

void CamPosChecking::update() {
    if (!CustomizationPanel) return;
    std::size_t page = kPageCount;
    for (std::size_t i = 0; i < kPageCount; ++i) {
        GameObject* child = CustomizationPanel->child(i);
        if (child && child->activeInHierarchy()) {
            page = i;
            break;
        }
    }
    if (page == kPageCount) return;

    GameObject* parent = gameObject().parent();
    GameObject* anchors = parent ? parent->child(2) : nullptr;
    GameObject* anchor = anchors ? anchors->child(page) : nullptr;
    if (!anchor) {
        // The key contains the object's path, so each camera warns once instead of every frame.
        Log::warningOnce("CamPosChecking.anchor." + gameObject().path(),
                         "CamPosChecking on " + gameObject().path() + ": no anchor " + std::to_string(page) +
                             " under child 2 of the camera's parent");
        return;
    }
    Vec3 position = transform().position(), goal = anchor->transform().position();
    if ((position - goal).lengthSquared() < kSamePositionSquared) return;
    // Moves by a share of the remaining distance, so the glide slows as it nears: a 1/60 s frame
    // covers 1/30 of it. The clamp keeps a frame longer than 0.5 s from overshooting the anchor.
    transform().setPosition(lerp(position, goal, mathf::clamp01(2.0f * Engine::current().time().deltaTime())));
}

PD_REFLECT(CamPosChecking) { r.field("CustomizationPanel", &CamPosChecking::CustomizationPanel); }

}  // namespace pd
