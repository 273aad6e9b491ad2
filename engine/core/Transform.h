#pragma once
// Position, rotation and scale of a GameObject relative to its parent.
// World values are computed by walking up the hierarchy on demand: scenes
// here are shallow, and no cache means no invalidation to get wrong.

#include "engine/math/Vec.h"

namespace pd {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition;
    Quat localRotation;
    Vec3 localScale = Vec3::one();

    Vec3 position() const;
    void setPosition(Vec3 world);
    Quat rotation() const;
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    Vec3 localEulerAngles() const { return localRotation.eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { localRotation = Quat::euler(degrees); }
    Vec3 lossyScale() const;

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

    void translate(Vec3 delta) { setPosition(position() + delta); }
    void rotate(Vec3 eulerDegrees) { localRotation = localRotation * Quat::euler(eulerDegrees); }
    void lookAt(Vec3 worldTarget, Vec3 up = Vec3::up());

private:
    GameObject& owner_;
};

}  // namespace pd
