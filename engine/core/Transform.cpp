#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace pd {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::recompute() const {
    if (const Transform* p = parent()) {
        const World& above = p->world();
        // The position goes through the parent's exact affine map (a
        // rotated child of a stretched parent is not just scaled by the
        // product of scales); rotation and scale compose from the top.
        world_.position = p->transformPoint(localPosition);
        world_.rotation = above.rotation * localRotation.get();
        world_.scale = scale(above.scale, localScale);
    } else {
        world_ = {localPosition, localRotation, localScale};
    }
    moved_ = false;
}

void Transform::markMoved() {
    // Everything below a moved transform is already marked: stop here.
    if (moved_) return;
    moved_ = true;
    if (watcher_) watcher_->transformMoved(owner_);
    for (const auto& child : owner_.children()) child->transform().markMoved();
}

void Transform::watch(TransformWatcher& watcher) {
    watcher_ = &watcher;
    ++watches_;
}

void Transform::unwatch() {
    if (watches_ > 0 && --watches_ == 0) watcher_ = nullptr;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition = p ? p->inverseTransformPoint(world) : world;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    localRotation = p ? (p->rotation().inverse() * world).normalized() : world.normalized();
}

// Both walk the chain of local maps (a few levels): only an exact walk
// handles a parent stretched on one axis under a turned child.
Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 inParent = localPosition + localRotation * scale(localScale, local);
    const Transform* p = parent();
    return p ? p->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* p = parent();
    Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    Vec3 v = localRotation.get().inverse() * (inParent - localPosition);
    auto safeDivide = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    const Vec3 s = localScale;
    return {safeDivide(v.x, s.x), safeDivide(v.y, s.y), safeDivide(v.z, s.z)};
}

void Transform::lookAt(Vec3 worldTarget, Vec3 up) {
    Vec3 direction = worldTarget - position();
    if (direction.lengthSquared() < 1e-12f) return;
    setRotation(Quat::lookRotation(direction, up));
}

}  // namespace pd
