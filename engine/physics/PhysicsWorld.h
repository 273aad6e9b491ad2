#pragma once
// The collision world: every enabled collider and body of the running game.
// The engine steps it at 50 Hz. A step, in order:
//   1. takes each collider's shape from its transform (so code that moved
//      an object is seen now); only shapes that changed are re-binned;
//   2. moves every body that is not kinematic by velocity x dt, in the
//      order the bodies were enabled, stopping and sliding it on solid
//      colliders of other objects;
//   3. finds trigger contacts (a trigger and any other collider, with a
//      body on at least one side, the body counting from an ancestor too)
//      and delivers what changed: all exits first, then all enters, each in
//      ascending order of (trigger collider, other collider) by the order
//      they were enabled; when both are triggers the earlier one counts as
//      the trigger. For one contact the trigger's object hears first, then
//      the other collider's object: every enabled component on it, in the
//      order they were added. (A body on an ancestor hears nothing of its
//      children's contacts.) A contact whose collider goes away during
//      delivery gets no further calls.
//
// Registration order is the order colliders were last enabled; a collider
// switched off and on again goes to the end.
//
// A step re-reads only the colliders whose transform (or one above it) or
// tracked fields changed since: the transforms and fields say so when they
// change, so a town standing still costs nothing per step.
//
// Queries see shapes as of the last step; a collider enabled since is read
// afresh, so one made and sized in the same frame is found at once, and
// syncTransforms() brings everything up to date. Queries include triggers
// unless asked not to; a ray that starts inside a collider does not hit it.
// Touching counts as overlapping. Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/math/Vec.h"
#include "engine/physics/BroadPhaseGrid.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/RaycastHit.h"

namespace pd {

class Collider;
class GameObject;
class NavigationGrid;
class Rigidbody;

struct StaticSolid {
    const Collider* collider = nullptr;
    ColliderShape shape;
};

class PhysicsWorld : public TransformWatcher {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    // About a car's length: a walker or a car touches one to four cells.
    static constexpr float kCellSize = 4.0f;

    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // One fixed step of `dt` seconds of game time: simulate(), then
    // deliverContacts().
    void step(float dt);
    // Steps 1 to 3 without the calls, which wait for deliverContacts(); for
    // a frame that wants its fixed updates between the two.
    void simulate(float dt);
    void deliverContacts();
    void syncTransforms();

    // Colliders touching the sphere on a layer of `layerMask`, in
    // registration order.
    std::vector<Collider*> overlapSphere(Vec3 center, float radius, std::uint32_t layerMask = kAllLayers,
                                         bool includeTriggers = true);
    // The nearest collider the ray enters within `maxDistance` (which may be
    // infinite); ties go to the earlier registered. `hit` may be null.
    bool raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask, RaycastHit* hit,
                 bool includeTriggers = true);
    // Every collider the ray enters, nearest first.
    std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                       std::uint32_t layerMask = kAllLayers, bool includeTriggers = true);

    Vec3 gravity{0.0f, -9.81f, 0.0f};

    // The walkable-ground grid of navigation agents, made on first use.
    NavigationGrid& navigation();
    // Changes whenever a solid collider without a body appears, goes or moves.
    std::uint64_t staticSolidVersion() {
        refreshNewcomers();
        return staticSolidVersion_;
    }
    std::vector<StaticSolid> staticSolids();

    std::size_t colliderCount() const { return liveCount_; }
    std::size_t contactCount() const { return contacts_.size(); }
    // Whether `collider` is in a trigger contact with a collider on
    // `object`, as of the last step (during an exit call the contact that
    // ended is already gone). A contact ended silently, by switching a
    // collider off, counts as gone.
    bool touching(const Collider& collider, const GameObject& object) const;

    // --- Called by colliders and bodies. ---
    void addCollider(Collider& collider);
    void removeCollider(Collider& collider);
    void addBody(Rigidbody& body);
    void removeBody(Rigidbody& body);
    // Moves the body by `displacement` against solid colliders; the part of
    // `velocity` (may be null) that drives into them is taken away.
    void sweepBody(Rigidbody& body, Vec3 displacement, Vec3* velocity);
    // A watched transform moved, or a collider's own fields changed: its
    // colliders are read again at the next sync.
    void transformMoved(GameObject& object) override;
    void colliderChanged(Collider& collider);

private:
    // What contact search reads comes first, so a rejected candidate costs
    // one cache line.
    struct Entry {
        Collider* collider = nullptr;
        Rigidbody* body = nullptr;
        std::uint64_t sequence = 0;
        bool trigger = false;
        bool live = false;
        bool queued = false;  // in moved_
        ColliderShape shape;
        CellRange cells;
        // What the shape was made from: when none of it changed, neither did the shape.
        Pose pose;
        Vec3 offset, dimensions;
        const GameObject* parent = nullptr;  // to notice re-parenting
    };
    struct Contact {
        std::uint64_t firstSequence, secondSequence;
        int firstSlot, secondSlot;
        Collider* first;
        Collider* second;
    };
    struct Hit {
        float distance;
        std::uint64_t sequence;
        int slot;
        Vec3 normal;
    };

    void refresh(int slot);
    void queue(int slot);
    // Colliders enabled since the last sync are usually sized right after
    // (add the component, then set its fields): read them again.
    void refreshNewcomers();
    void resolveAttachments();
    void ensureBodyLists();
    void noteStaticSolidChange(const Entry& entry) {
        if (!entry.body && !entry.trigger) ++staticSolidVersion_;
    }
    // Fills scratch_ with the distinct live slots near `range`.
    void candidates(const CellRange& range) const;
    void detectTriggers();
    // Contacts of the body-carried collider in `slot` with its neighbours.
    void nearBody(std::size_t slot);
    void deliver(const Contact& contact, bool enter);
    bool notifyObject(GameObject& object, Collider& other, const Contact& contact, bool enter);
    bool contactAlive(const Contact& contact) const;
    bool castRay(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask, bool includeTriggers,
                 std::vector<Hit>* all, Hit* nearest) const;
    bool accepts(const Entry& entry, std::uint32_t layerMask, bool includeTriggers) const;

    BroadPhaseGrid grid_{kCellSize};
    std::vector<Entry> entries_;
    std::vector<int> freeSlots_;
    std::vector<Rigidbody*> bodies_;  // in registration order
    std::vector<Contact> contacts_;   // sorted as delivered
    std::vector<Contact> found_, exits_, enters_;
    std::vector<std::pair<int, std::uint64_t>> newcomers_;
    std::vector<std::pair<int, std::uint64_t>> moved_, movedBatch_;
    std::size_t liveCount_ = 0;
    std::uint64_t nextSequence_ = 0;
    std::uint64_t staticSolidVersion_ = 0;
    bool attachmentsDirty_ = false;
    bool bodyListsDirty_ = false;
    // Query scratch: a visit stamp per slot keeps a collider seen in several
    // cells from being tested twice.
    mutable std::vector<std::uint32_t> stamps_;
    mutable std::uint32_t stampClock_ = 0;
    mutable std::vector<int> scratch_;
    std::vector<ColliderShape> sweepShapes_;
    std::vector<Vec3> sweepBlocking_;
    std::unique_ptr<NavigationGrid> navigation_;
};

}  // namespace pd
