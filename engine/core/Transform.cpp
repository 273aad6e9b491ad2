#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

namespace pd {

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->transformPoint(localPosition) : localPosition;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition = p ? p->inverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() * localRotation : localRotation;
}

void Transform::setRotation(Quat world) {
    const Transform* p = parent();
    localRotation = p ? (p->rotation().inverse() * world).normalized() : world.normalized();
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? scale(p->lossyScale(), localScale) : localScale;
}

Vec3 Transform::transformPoint(Vec3 local) const {
    Vec3 inParent = localPosition + localRotation * scale(localScale, local);
    const Transform* p = parent();
    return p ? p->transformPoint(inParent) : inParent;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
    const Transform* p = parent();
    Vec3 inParent = p ? p->inverseTransformPoint(world) : world;
    Vec3 v = localRotation.inverse() * (inParent - localPosition);
    auto safeDivide = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
    return {safeDivide(v.x, localScale.x), safeDivide(v.y, localScale.y), safeDivide(v.z, localScale.z)};
}

void Transform::lookAt(Vec3 worldTarget, Vec3 up) {
    Vec3 direction = worldTarget - position();
    if (direction.lengthSquared() < 1e-12f) return;
    setRotation(Quat::lookRotation(direction, up));
}

}  // namespace pd
