#pragma once
// Position, rotation and scale of a GameObject relative to its parent.
// World values are cached: writing a local value (or re-parenting) marks
// this transform and everything below it as moved, and the next read of a
// world value recomputes it from the parent's, whatever the depth. A moved transform is marked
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
    // Declared first, so a read of the world values touches one cache line
    // for the flags, the links and the cached values together.
    struct World {
        Vec3 position;
        Quat rotation;
        Vec3 scale = Vec3::one();
    };
    // The exact local-to-world map (a turned child of a stretched parent
    // shears, which a rotation and a scale cannot say): columns and origin.
    struct Affine {
        Vec3 column[3];
        Vec3 origin;
        Vec3 linear(Vec3 v) const { return column[0] * v.x + column[1] * v.y + column[2] * v.z; }
        Vec3 apply(Vec3 v) const { return linear(v) + origin; }
    };
    mutable bool moved_ = true;
    mutable bool affineStale_ = true;
    // Set once a child is added and never cleared: a leaf's move then skips
    // the walk over its (empty) children.
    bool mayHaveChildren_ = false;
    std::uint16_t watches_ = 0;
    int depth_ = 0;  // 0 for a root, kept by the object model
    // The parent's transform, kept by the object model beside its parent
    // link, so a recompute need not go through the owner.
    Transform* parent_ = nullptr;
    GameObject& owner_;
    TransformWatcher* watcher_ = nullptr;
    mutable World world_;
    // Next to the world values: a child's recompute reads both of its parent's.
    mutable Affine affine_;

public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }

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
    void markMoved() {
        // Everything below a moved transform is already marked: stop here.
        if (moved_) return;
        moved_ = true;
        affineStale_ = true;
        // A plain leaf (most movers) is done; the rest tell their watcher and children.
        if (watcher_ || mayHaveChildren_) markSubtreeMoved();
    }
    // One watcher per transform; each watch() needs its unwatch().
    void watch(TransformWatcher& watcher);
    void unwatch();

    // Called by the tracked local values.
    void fieldChanged() { markMoved(); }

private:
    const World& world() const {
        if (moved_) recompute();
        return world_;
    }
    const Affine& affine() const { return moved_ || affineStale_ ? computeAffine() : affine_; }
    const Affine& computeAffine() const;
    // Tells the watcher and marks the children; the flags are already set.
    void markSubtreeMoved();
    // A point of this transform's parent space in world space.
    Vec3 parentToWorld(Vec3 inParent) const;
    void recompute() const;

    friend class GameObject;
    // Sets the depth of this transform and of everything below it.
    void setDepth(int depth);
};

}  // namespace pd
