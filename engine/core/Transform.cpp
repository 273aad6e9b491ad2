#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace pd {

void Transform::recompute() const {
    if (const Transform* p = parent_) {
        const World& above = p->world();
        // Below a parent that is itself deep, the parent's cached map in one go.
        world_.position = depth_ >= 3 ? p->affine().apply(localPosition) : p->transformPoint(localPosition);
        world_.rotation = above.rotation * localRotation.get();
        world_.scale = scale(above.scale, localScale);
    } else {
        world_ = {localPosition, localRotation, localScale};
    }
    moved_ = false;
}

const Transform::Affine& Transform::computeAffine() const {
    if (moved_) recompute();
    if (!affineStale_) return affine_;
    const Quat r = localRotation;
    const Vec3 s = localScale;
    const Vec3 local[3] = {r * Vec3{s.x, 0, 0}, r * Vec3{0, s.y, 0}, r * Vec3{0, 0, s.z}};
    if (const Transform* p = parent()) {
        const Affine& above = p->affine();
        for (int i = 0; i < 3; ++i) affine_.column[i] = above.linear(local[i]);
        affine_.origin = above.apply(localPosition);
    } else {
        for (int i = 0; i < 3; ++i) affine_.column[i] = local[i];
        affine_.origin = localPosition;
    }
    affineStale_ = false;
    return affine_;
}

Vec3 Transform::parentToWorld(Vec3 inParent) const {
    if (depth_ == 0) return inParent;
    const Transform* p = parent();
    // Near the root the local maps are applied one by one, as they always
    // were, to the last bit; deeper, the parent's cached map does it in one.
    if (depth_ == 1) return p->localPosition + p->localRotation * scale(p->localScale, inParent);
    return p->affine().apply(inParent);
}

void Transform::setDepth(int depth) {
    depth_ = depth;
    for (const auto& child : owner_.children()) child->transform().setDepth(depth + 1);
}

void Transform::markSubtreeMoved() {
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

Vec3 Transform::transformPoint(Vec3 local) const {
    return parentToWorld(localPosition + localRotation * scale(localScale, local));
}

// Walks the chain of local maps down from the root: setting a world value
// is rarer than reading one.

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
