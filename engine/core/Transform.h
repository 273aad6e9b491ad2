#pragma once
// Position, rotation and scale of a GameObject relative to its parent.
// World values are cached: writing a local value (or re-parenting) marks
// this transform and everything below it as moved, and the next read of a
// world value recomputes it from the parent's. A moved transform is marked
// once, however often it moves before someone reads it, and tells its
// watcher (the physics world, for an object with colliders) at that moment.

#include <cstdint>

#include "engine/core/Tracked.h"
#include "engine/math/Vec.h"

namespace pd {

class GameObject;

// Told when a watched transform, or one above it, moves.
class TransformWatcher {
public:
    virtual void transformMoved(GameObject& object) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;

    Tracked<Vec3, Transform> localPosition{*this, Vec3{}};
    Tracked<Quat, Transform> localRotation{*this, Quat{}};
    Tracked<Vec3, Transform> localScale{*this, Vec3::one()};

    Vec3 position() const { return world().position; }
    void setPosition(Vec3 world);
    Quat rotation() const { return world().rotation; }
    void setRotation(Quat world);
    Vec3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(Vec3 degrees) { setRotation(Quat::euler(degrees)); }
    Vec3 localEulerAngles() const { return localRotation.get().eulerAngles(); }
    void setLocalEulerAngles(Vec3 degrees) { localRotation = Quat::euler(degrees); }
    Vec3 lossyScale() const { return world().scale; }

    Vec3 forward() const { return rotation() * Vec3::forward(); }
    Vec3 right() const { return rotation() * Vec3::right(); }
    Vec3 up() const { return rotation() * Vec3::up(); }

    Vec3 transformPoint(Vec3 local) const;
    Vec3 inverseTransformPoint(Vec3 world) const;
    Vec3 transformDirection(Vec3 local) const { return rotation() * local; }

    void translate(Vec3 delta) { setPosition(position() + delta); }
    void rotate(Vec3 eulerDegrees) { localRotation = localRotation.get() * Quat::euler(eulerDegrees); }
    void lookAt(Vec3 worldTarget, Vec3 up = Vec3::up());

    // True until the world values are read again after a move.
    bool moved() const { return moved_; }
    // Marks this transform and everything below it as moved (the object
    // model calls it on re-parenting; writes to the local values do it).
    void markMoved();
    // One watcher per transform; each watch() needs its unwatch().
    void watch(TransformWatcher& watcher);
    void unwatch();

    // Called by the tracked local values.
    void fieldChanged() { markMoved(); }

private:
    struct World {
        Vec3 position;
        Quat rotation;
        Vec3 scale = Vec3::one();
    };
    const World& world() const {
        if (moved_) recompute();
        return world_;
    }
    void recompute() const;

    GameObject& owner_;
    mutable World world_;
    mutable bool moved_ = true;
    std::uint16_t watches_ = 0;
    TransformWatcher* watcher_ = nullptr;
};

}  // namespace pd
