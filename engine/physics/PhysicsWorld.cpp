/*
 * Keeps a copy of each registered collider's world shape in a slot table, indexed by a grid, and
 * works from those copies for body sweeps, trigger contacts, ray and sphere queries. Moves and
 * field changes only queue a slot; syncTransforms() re-reads the queued ones when a simulation
 * begins. simulate() then moves the bodies and compares the trigger contacts with the previous
 * set, and deliverContacts() calls the handlers. Slots are reused, so a slot kept for later is
 * paired with its entry's sequence number. Attachments and body lists are rebuilt only when their
 * dirty flags are set.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavigationGrid.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace pd {

namespace {

// A sweep moves at most this share of its thinnest solid per sub-step, so it
// cannot pass through anything as thick as itself.
constexpr float kSubStepShare = 0.5f;
// Bounds the cost of a fast move: with a stride of 0.25 this covers 16 units, and a longer move
// takes longer sub-steps.
constexpr int kMaxSubSteps = 64;
// More than one is needed in corners, where the push out of one wall can lead into another.
constexpr int kPushOutIterations = 4;

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// Orders contacts by first sequence, then second. detectTriggers sorts and merges with this same
// order, and the merge fails if the two ever differ.
bool contactBefore(std::uint64_t firstA, std::uint64_t secondA, std::uint64_t firstB, std::uint64_t secondB) {
    return firstA != firstB ? firstA < firstB : secondA < secondB;
}

}  // namespace

PhysicsWorld::PhysicsWorld() = default;

PhysicsWorld::~PhysicsWorld() {
    // Objects that outlive the world (the engine frees the world first)
    // must not call back into it.
    for (Entry& e : entries_)
        if (e.live) {
            e.collider->transform().unwatch();
            e.collider->world_ = nullptr;
            e.collider->slot_ = -1;
        }
    for (Rigidbody* body : bodies_) {
        body->world_ = nullptr;
        body->colliderSlots_.clear();
    }
}

// --- Registration. ---

void PhysicsWorld::addCollider(Collider& collider) {
    if (collider.world_) return;
    int slot;
    // stamps_ grows together with entries_, as both are indexed by slot.
    if (!freeSlots_.empty()) {
        slot = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        slot = static_cast<int>(entries_.size());
        entries_.emplace_back();
        stamps_.push_back(0);
    }
    Entry& e = entries_[static_cast<std::size_t>(slot)];
    e = Entry{};
    e.collider = &collider;
    // Bodies draw from the same counter. Numbers rise from 1 and are not reused, so they give the
    // order of registration and tell two users of one slot apart.
    e.sequence = ++nextSequence_;
    e.live = true;
    e.body = collider.attachedRigidbody();
    e.parent = collider.gameObject().parent();
    e.trigger = collider.isTrigger;
    e.pose = Collider::worldPose(collider.gameObject());
    e.offset = collider.center;
    e.dimensions = collider.dimensions();
    e.shape = collider.shapeAt(e.pose);
    e.cells = grid_.rangeOf(e.shape.bounds);
    grid_.insert(slot, e.cells);
    collider.world_ = this;
    collider.slot_ = slot;
    collider.transform().watch(*this);
    ++liveCount_;
    if (e.body) bodyListsDirty_ = true;
    noteStaticSolidChange(e);
    // Marks the entry to be read again at the next step, sweep or query, so that a collider placed
    // or sized just after it was enabled is found where it ended up.
    newcomers_.emplace_back(slot, e.sequence);
}

void PhysicsWorld::removeCollider(Collider& collider) {
    if (collider.world_ != this) return;
    const int slot = collider.slot_;
    Entry& e = entries_[static_cast<std::size_t>(slot)];
    // Uses the stored range, the one it was inserted under; a range worked out afresh could name
    // other cells and leave the slot behind.
    grid_.remove(slot, e.cells);
    // Must come before the entry is wiped, while it still tells whether this was a static solid.
    noteStaticSolidChange(e);
    if (e.body) bodyListsDirty_ = true;
    // Its contacts end here, silently.
    const std::uint64_t sequence = e.sequence;
    std::erase_if(contacts_, [&](const Contact& c) {
        return (c.firstSlot == slot && c.firstSequence == sequence) ||
               (c.secondSlot == slot && c.secondSequence == sequence);
    });
    e = Entry{};
    freeSlots_.push_back(slot);
    collider.transform().unwatch();
    collider.world_ = nullptr;
    collider.slot_ = -1;
    --liveCount_;
}

void PhysicsWorld::addBody(Rigidbody& body) {
    if (body.world_) return;
    body.world_ = this;
    body.sequence_ = ++nextSequence_;
    bodies_.push_back(&body);
    // Colliders registered earlier on this object or below it may now belong to the body; they are
    // matched up at the next resolveAttachments().
    attachmentsDirty_ = true;
}

void PhysicsWorld::removeBody(Rigidbody& body) {
    if (body.world_ != this) return;
    std::erase(bodies_, &body);
    // Its colliders turn static now (or find an outer body at the next
    // sync): no pointer to the body may outlive this call.
    auto release = [&](Entry& e) {
        if (!e.live || e.body != &body) return;
        e.body = nullptr;
        noteStaticSolidChange(e);
    };
    // The body's own list is complete only while the flag is clear. Otherwise every entry is
    // checked, so that none keeps the pointer.
    if (bodyListsDirty_) {
        for (Entry& e : entries_) release(e);
    } else {
        for (int slot : body.colliderSlots_) release(entries_[static_cast<std::size_t>(slot)]);
    }
    body.world_ = nullptr;
    body.colliderSlots_.clear();
    attachmentsDirty_ = true;
    bodyListsDirty_ = true;
}

void PhysicsWorld::resolveAttachments() {
    if (!attachmentsDirty_) return;
    attachmentsDirty_ = false;
    for (Entry& e : entries_) {
        if (!e.live) continue;
        Rigidbody* body = e.collider->attachedRigidbody();
        if (body == e.body) continue;
        // Reported both before and after the change, because the entry may be a static solid on
        // just one side of it: a wall that gains a body is one only before.
        noteStaticSolidChange(e);
        e.body = body;
        noteStaticSolidChange(e);
        bodyListsDirty_ = true;
    }
}

// Rebuilds all the lists from the slot table, so each holds its slots in rising order. Attachments
// should be resolved first, since that step can set this flag again.
void PhysicsWorld::ensureBodyLists() {
    if (!bodyListsDirty_) return;
    bodyListsDirty_ = false;
    for (Rigidbody* body : bodies_) body->colliderSlots_.clear();
    for (std::size_t slot = 0; slot < entries_.size(); ++slot)
        if (entries_[slot].live && entries_[slot].body)
            entries_[slot].body->colliderSlots_.push_back(static_cast<int>(slot));
}

// --- Keeping shapes in step with transforms. ---

void PhysicsWorld::refresh(int slot) {
    Entry& e = entries_[static_cast<std::size_t>(slot)];
    const GameObject* parent = e.collider->gameObject().parent();
    // A new parent may bring a different body above the collider. Only the flag is set here; the
    // callers resolve attachments after their refreshes.
    if (parent != e.parent) {
        e.parent = parent;
        attachmentsDirty_ = true;
    }
    const Collider& collider = *e.collider;
    const Pose pose = Collider::worldPose(collider.gameObject());
    const bool trigger = collider.isTrigger;
    const Vec3 dimensions = collider.dimensions();
    // Compares the inputs first, so an unchanged collider costs no shape building.
    if (trigger == e.trigger && pose == e.pose && collider.center == e.offset && dimensions == e.dimensions) return;
    e.pose = pose;
    e.offset = collider.center;
    e.dimensions = dimensions;
    const ColliderShape shape = collider.shapeAt(pose);
    // Different inputs can still give the same shape: an unrotated, unscaled box whose object goes
    // from x 5 to x 3 while its offset goes from 0 to 2 stays centred on 5.
    if (trigger == e.trigger && shape == e.shape) return;
    noteStaticSolidChange(e);
    // Warns only on the change from finite to not finite, so a collider that stays that way does
    // not repeat the message at each refresh.
    if (!shape.bounds.isFinite() && e.shape.bounds.isFinite())
        Log::warning("Collider on '" + e.collider->gameObject().path() +
                     "' has a position or size that is not a number; it takes no part in physics until mended.");
    e.shape = shape;
    e.trigger = trigger;
    noteStaticSolidChange(e);
    const CellRange range = grid_.rangeOf(shape.bounds);
    // A move within the same cells leaves the grid alone.
    if (range != e.cells) {
        grid_.remove(slot, e.cells);
        grid_.insert(slot, range);
        e.cells = range;
    }
}

void PhysicsWorld::refreshNewcomers() {
    if (newcomers_.empty()) return;
    // Swapped out first: a refresh never registers anything, but stay safe.
    std::vector<std::pair<int, std::uint64_t>> newcomers;
    newcomers.swap(newcomers_);
    for (const auto& [slot, sequence] : newcomers) {
        const Entry& e = entries_[static_cast<std::size_t>(slot)];
        // The slot may have been freed since, or handed to another collider that has its own place
        // in the list.
        if (e.live && e.sequence == sequence) refresh(slot);
    }
}

void PhysicsWorld::queue(int slot) {
    Entry& e = entries_[static_cast<std::size_t>(slot)];
    // However often a collider changes between two steps, it is queued once.
    if (!e.live || e.queued) return;
    e.queued = true;
    moved_.emplace_back(slot, e.sequence);
}

void PhysicsWorld::transformMoved(GameObject& object) {
    for (const auto& c : object.components())
        if (auto* collider = c->as<Collider>(); collider && collider->world_ == this) queue(collider->slot_);
}

void PhysicsWorld::colliderChanged(Collider& collider) {
    if (collider.world_ == this) queue(collider.slot_);
}

void PhysicsWorld::syncTransforms() {
    refreshNewcomers();
    resolveAttachments();
    // Swapped out: a refresh reads transforms, which never moves one, but
    // stay safe against a handler that does.
    movedBatch_.swap(moved_);
    for (const auto& [slot, sequence] : movedBatch_) {
        Entry& e = entries_[static_cast<std::size_t>(slot)];
        if (!e.live || e.sequence != sequence) continue;
        // Cleared before the refresh, so that a change arriving during it can queue the slot again
        // for the next sync.
        e.queued = false;
        refresh(slot);
    }
    movedBatch_.clear();
    // A re-parented collider may have changed bodies.
    resolveAttachments();
}

// --- The step. ---

void PhysicsWorld::step(float dt) {
    simulate(dt);
    // Handlers run only after all bodies have moved and the contacts are settled, so none of them
    // sees a half-finished step.
    deliverContacts();
}

void PhysicsWorld::simulate(float dt) {
    syncTransforms();
    ensureBodyLists();
    // Bodies move one by one in the order they registered, each meeting the earlier ones at their
    // new places.
    for (Rigidbody* body : bodies_) {
        // A kinematic body is not moved here, but its colliders still block other bodies and meet
        // triggers.
        if (body->isKinematic) continue;
        // Velocity changes before it is used: from rest, with gravity -10 and dt 0.1, the body
        // reaches -1 and already falls 0.1 in this step.
        if (body->useGravity) body->velocity += gravity * dt;
        const Vec3 displacement = body->velocity * dt;
        if (displacement == Vec3::zero()) continue;
        sweepBody(*body, displacement, &body->velocity);
    }
    detectTriggers();
}

void PhysicsWorld::deliverContacts() {
    if (exits_.empty() && enters_.empty()) return;
    // Taken out first: a handler may run a query or even another step.
    std::vector<Contact> batch;
    batch.swap(exits_);
    // Marks where the enters start: with 3 exits and 2 enters, indices 0 to 2 are exits and 3 and
    // 4 are enters.
    const std::size_t exits = batch.size();
    batch.insert(batch.end(), enters_.begin(), enters_.end());
    enters_.clear();
    for (std::size_t i = 0; i < batch.size(); ++i) deliver(batch[i], i >= exits);
}

// Cuts the move into sub-steps; after each one the body is pushed out of whatever it entered, and
// the part of the motion that leads into the surface is dropped. The work is done on copies of the
// body's solid shapes, and the transform is written once at the end. When `velocity` is given, it
// loses its part into each surface as well.
void PhysicsWorld::sweepBody(Rigidbody& body, Vec3 displacement, Vec3* velocity) {
    if (body.world_ != this) return;
    Transform& transform = body.transform();
    if (!finite(displacement)) {
        Log::warningOnce("Rigidbody.notFinite." + body.gameObject().path(),
                         "Rigidbody on '" + body.gameObject().path() + "' was asked to move by a value that is not a number; it stays put.");
        return;
    }
    refreshNewcomers();
    resolveAttachments();
    ensureBodyLists();
    // The body may have been moved by code since the last step.
    for (int slot : body.colliderSlots_) refresh(slot);
    // The refreshes may have found a new parent, which can change the very list just walked.
    resolveAttachments();
    ensureBodyLists();

    // Kept between sweeps; a handler cannot sweep in the middle of one.
    std::vector<ColliderShape>& shapes = sweepShapes_;
    shapes.clear();
    float thinnest = std::numeric_limits<float>::max();
    for (int slot : body.colliderSlots_) {
        const Entry& e = entries_[static_cast<std::size_t>(slot)];
        // Triggers block nothing, and a shape without finite bounds has no usable place, so
        // neither takes part in the sweep.
        if (e.trigger || !e.shape.bounds.isFinite()) continue;
        shapes.push_back(e.shape);
        thinnest = std::min(thinnest, e.shape.thinnestHalf());
    }
    const Vec3 start = transform.position();
    // With nothing solid to stop it, the body takes the whole displacement at once.
    if (shapes.empty()) {
        transform.setPosition(start + displacement);
        for (int slot : body.colliderSlots_) refresh(slot);
        return;
    }

    // A body 1 unit thick has a thinnest half of 0.5 and so a stride of 0.25; a move of 1.1 then
    // takes 5 sub-steps of 0.22. The floor of 0.01 keeps a flat shape from causing a division by
    // zero.
    const float stride = std::max(thinnest * kSubStepShare, 0.01f);
    const int subSteps = std::clamp(static_cast<int>(std::ceil(displacement.length() / stride)), 1, kMaxSubSteps);
    const Vec3 stepMove = displacement / static_cast<float>(subSteps);
    std::vector<Vec3>& blocking = sweepBlocking_;  // walls met so far: later sub-steps slide along them
    blocking.clear();
    Vec3 moved;
    // Moves all the copies together, so the body stays rigid. Its own entries keep their old place
    // meanwhile, which does no harm because the obstacle search skips them.
    auto shift = [&](Vec3 offset) {
        for (ColliderShape& s : shapes) s.translate(offset);
        moved += offset;
    };
    for (int i = 0; i < subSteps; ++i) {
        Vec3 move = stepMove;
        for (Vec3 n : blocking) {
            const float into = dot(move, n);
            // Takes out only the part that leads into the wall: a move of (1, 0, -1) against the
            // normal (0, 0, 1) becomes (1, 0, 0). Motion away from the wall is kept.
            if (into < 0.0f) move -= n * into;
        }
        shift(move);
        for (int iteration = 0; iteration < kPushOutIterations; ++iteration) {
            // Push out of the deepest overlap first; ties go to the earlier
            // registered obstacle, so a run repeats exactly.
            float deepest = 0.0f;
            std::uint64_t deepestSequence = 0;
            Vec3 pushNormal;
            for (const ColliderShape& mine : shapes) {
                // The range is worked out anew each time because the copies have shifted; each
                // call also replaces the previous contents of scratch_.
                candidates(grid_.rangeOf(mine.bounds));
                for (int other : scratch_) {
                    const Entry& o = entries_[static_cast<std::size_t>(other)];
                    if (o.trigger || o.body == &body) continue;
                    Vec3 n;
                    float depth = 0.0f;
                    if (!penetration(mine, o.shape, &n, &depth)) continue;
                    // deepestSequence starts at 0 and no number is below that, so a contact of
                    // zero depth is never chosen.
                    if (depth > deepest || (depth == deepest && o.sequence < deepestSequence)) {
                        deepest = depth;
                        deepestSequence = o.sequence;
                        pushNormal = n;
                    }
                }
            }
            if (deepest <= 0.0f) break;
            shift(pushNormal * deepest);
            // A full list only ends the sliding along further walls; the push out of them still
            // happens.
            if (blocking.size() < 8) blocking.push_back(pushNormal);
            if (velocity) {
                const float into = dot(*velocity, pushNormal);
                // A body falling at (2, -5, 0) onto a floor with the normal (0, 1, 0) keeps (2, 0,
                // 0): it stops falling and goes on sliding.
                if (into < 0.0f) *velocity -= pushNormal * into;
            }
        }
    }
    transform.setPosition(start + moved);
    // Updates the entries and the grid at once, so the next body or query finds this one in its
    // new place without waiting for a sync.
    for (int slot : body.colliderSlots_) refresh(slot);
}

// Fills scratch_ with each live slot near the range once. A slot whose stamp equals the current
// clock has been taken already, which saves clearing a seen list per search. The next search
// overwrites scratch_, so a caller must finish reading it first.
void PhysicsWorld::candidates(const CellRange& range) const {
    scratch_.clear();
    // When the counter wraps to 0, old stamps could match new searches, so all are cleared and
    // counting restarts at 1. Zero thus always means "not seen", which is also what a new slot
    // starts with.
    if (++stampClock_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        stampClock_ = 1;
    }
    auto take = [&](int slot) {
        std::uint32_t& stamp = stamps_[static_cast<std::size_t>(slot)];
        if (stamp == stampClock_ || !entries_[static_cast<std::size_t>(slot)].live) return;
        stamp = stampClock_;
        scratch_.push_back(slot);
    };
    // A range this wide is not walked by cell; the full table already includes the large slots.
    if (range.large) {
        for (std::size_t slot = 0; slot < entries_.size(); ++slot) take(static_cast<int>(slot));
        return;
    }
    for (int slot : grid_.largeSlots()) take(slot);
    if (range.empty()) return;
    for (int x = range.x0; x <= range.x1; ++x)
        for (int z = range.z0; z <= range.z1; ++z)
            if (const std::vector<int>* cell = grid_.cell(x, z))
                for (int slot : *cell) take(slot);
}

// Adds the contacts of one body's collider to found_, testing only the entries that share its
// cells or are large.
void PhysicsWorld::nearBody(std::size_t a) {
    const Entry& ea = entries_[a];
    candidates(ea.cells);
    for (int b : scratch_) {
        const Entry& eb = entries_[static_cast<std::size_t>(b)];
        // A contact needs a trigger on at least one side and two different owners. The searched
        // collider has a body, so static colliders, with none, always count as different.
        if (b == static_cast<int>(a) || (!ea.trigger && !eb.trigger) || eb.body == ea.body) continue;
        // Two bodies meet twice: keep the meeting seen from the earlier one.
        if (eb.body && eb.sequence < ea.sequence) continue;
        if (!shapesOverlap(ea.shape, eb.shape)) continue;
        // The trigger comes first, and of two triggers the earlier one: trigger 7 with solid 3
        // gives (7, 3), triggers 7 and 3 give (3, 7). The pair is then the same whichever side
        // found it, as the comparison between steps requires.
        const bool aFirst = ea.trigger && (!eb.trigger || ea.sequence < eb.sequence);
        const Entry& first = aFirst ? ea : eb;
        const Entry& second = aFirst ? eb : ea;
        found_.push_back({first.sequence, second.sequence, aFirst ? static_cast<int>(a) : b,
                          aFirst ? b : static_cast<int>(a), first.collider, second.collider});
    }
}

void PhysicsWorld::detectTriggers() {
    found_.clear();
    ensureBodyLists();
    // Every contact has a body on one side, so searching around the
    // bodies' colliders finds them all (in any order: the list is sorted
    // below).
    for (const Rigidbody* body : bodies_)
        for (const int slot : body->colliderSlots_) {
            const std::size_t a = static_cast<std::size_t>(slot);
            const Entry& ea = entries_[a];
            // Empty cells mean bounds that are not finite, which can touch nothing.
            if (!ea.live || !ea.body || ea.cells.empty()) continue;
            nearBody(a);
        }
    std::sort(found_.begin(), found_.end(), [](const Contact& x, const Contact& y) {
        return contactBefore(x.firstSequence, x.secondSequence, y.firstSequence, y.secondSequence);
    });
    // Both lists are sorted: one merge tells what ended and what began.
    // Calls a step found and nobody delivered are dropped, not repeated.
    exits_.clear();
    enters_.clear();
    std::size_t i = 0, j = 0;
    // With (1,4) and (2,5) before and (2,5) and (3,6) now, (1,4) goes to the exits, (2,5) is
    // passed over on both sides and (3,6) goes to the enters.
    while (i < contacts_.size() || j < found_.size()) {
        if (j == found_.size() ||
            (i < contacts_.size() && contactBefore(contacts_[i].firstSequence, contacts_[i].secondSequence,
                                                   found_[j].firstSequence, found_[j].secondSequence))) {
            exits_.push_back(contacts_[i++]);
        } else if (i == contacts_.size() ||
                   contactBefore(found_[j].firstSequence, found_[j].secondSequence, contacts_[i].firstSequence,
                                 contacts_[i].secondSequence)) {
            enters_.push_back(found_[j++]);
        } else {
            ++i, ++j;
        }
    }
    // What was found becomes the set the next step compares with; the old list is cleared when
    // that step begins.
    contacts_.swap(found_);
}

// Answers from the contacts of the last detection without testing shapes, so a move shows only
// after the next step.
bool PhysicsWorld::touching(const Collider& collider, const GameObject& object) const {
    for (const Contact& c : contacts_) {
        if (!contactAlive(c)) continue;
        if ((c.first == &collider && &c.second->gameObject() == &object) ||
            (c.second == &collider && &c.first->gameObject() == &object))
            return true;
    }
    return false;
}

// True while both slots still hold the registrations the contact was made with. Comparing
// sequences matters because a freed slot may already serve another collider.
bool PhysicsWorld::contactAlive(const Contact& c) const {
    const Entry& first = entries_[static_cast<std::size_t>(c.firstSlot)];
    const Entry& second = entries_[static_cast<std::size_t>(c.secondSlot)];
    return first.live && first.sequence == c.firstSequence && second.live && second.sequence == c.secondSequence;
}

// Calls the enabled components of one side and returns whether the contact still stands, which
// tells deliver() if the other side may be called.
bool PhysicsWorld::notifyObject(GameObject& object, Collider& other, const Contact& contact, bool enter) {
    // By index: a handler may add components.
    for (std::size_t i = 0; i < object.components().size(); ++i) {
        // Asked again before each component, since the handler before it may have removed either
        // collider.
        if (!contactAlive(contact)) return false;
        Component* c = object.components()[i].get();
        if (c->isDestroyed() || !c->enabled()) continue;
        if (enter) c->onTriggerEnter(other);
        else c->onTriggerExit(other);
    }
    return contactAlive(contact);
}

void PhysicsWorld::deliver(const Contact& contact, bool enter) {
    if (!notifyObject(contact.first->gameObject(), *contact.second, contact, enter)) return;
    notifyObject(contact.second->gameObject(), *contact.first, contact, enter);
}

// --- Queries. ---

bool PhysicsWorld::accepts(const Entry& e, std::uint32_t layerMask, bool includeTriggers) const {
    if (e.trigger && !includeTriggers) return false;
    const int layer = e.collider->gameObject().layer();
    // The range test comes first because shifting a 32-bit value by 32 or more is undefined. A
    // mask of 5 accepts layers 0 and 2; a layer outside 0 to 31 matches no mask.
    return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u) != 0;
}

std::vector<Collider*> PhysicsWorld::overlapSphere(Vec3 center, float radius, std::uint32_t layerMask,
                                                   bool includeTriggers) {
    // Only newcomers are re-read here; other colliders are met where they were last refreshed.
    refreshNewcomers();
    std::vector<Collider*> result;
    // Written as a negation so that a radius that is not a number is refused too. Zero is allowed
    // and tests a single point.
    if (!finite(center) || !(radius >= 0.0f) || !std::isfinite(radius)) return result;
    const Aabb box{center - Vec3(radius, radius, radius), center + Vec3(radius, radius, radius)};
    candidates(grid_.rangeOf(box));
    std::vector<std::pair<std::uint64_t, Collider*>> found;
    for (int slot : scratch_) {
        const Entry& e = entries_[static_cast<std::size_t>(slot)];
        // The cheap tests of layer and bounds spare most of the exact ones, as a cell also holds
        // colliders outside the box.
        if (!accepts(e, layerMask, includeTriggers) || !e.shape.bounds.overlaps(box)) continue;
        if (sphereOverlapsShape(e.shape, center, radius)) found.emplace_back(e.sequence, e.collider);
    }
    // The order found depends on cells and slots; sorting by sequence makes the result follow
    // registration instead.
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    result.reserve(found.size());
    for (const auto& f : found) result.push_back(f.second);
    return result;
}

// Tests the large colliders, then walks the grid cells under the ray. With `all` given it collects
// every hit, unsorted; otherwise it can stop once no later cell could hold a nearer one.
bool PhysicsWorld::castRay(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask,
                           bool includeTriggers, std::vector<Hit>* all, Hit* nearest) const {
    const float length = direction.length();
    if (!finite(origin) || !std::isfinite(length) || length < 1e-9f || std::isnan(maxDistance) || maxDistance < 0.0f)
        return false;
    // With a unit direction, distances along the ray are in world units and comparable with
    // maxDistance.
    const Vec3 d = direction / length;
    bool found = false;
    Hit best{std::numeric_limits<float>::max(), 0, -1, {}};
    if (++stampClock_ == 0) {
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        stampClock_ = 1;
    }
    auto test = [&](int slot) {
        std::uint32_t& stamp = stamps_[static_cast<std::size_t>(slot)];
        const Entry& e = entries_[static_cast<std::size_t>(slot)];
        if (stamp == stampClock_ || !e.live) return;
        // Stamped before the filter, so a collider spread over several cells is judged once even
        // when it is refused.
        stamp = stampClock_;
        if (!accepts(e, layerMask, includeTriggers)) return;
        float t = 0.0f;
        Vec3 n;
        if (!rayIntersect(e.shape, origin, d, maxDistance, &t, &n)) return;
        const Hit hit{t, e.sequence, slot, n};
        if (all) all->push_back(hit);
        // Equal distances go to the earlier registered collider, so the answer does not hang on
        // the order of the cells.
        if (!found || t < best.distance || (t == best.distance && e.sequence < best.sequence)) best = hit;
        found = true;
    };
    for (int slot : grid_.largeSlots()) test(slot);

    if (grid_.hasCells()) {
        // Walk the cells under the ray (a 2D grid walk over X and Z),
        // clipped to the part of the grid that was ever used.
        const float size = grid_.cellSize();
        const float lo[2] = {grid_.usedX0() * size, grid_.usedZ0() * size};
        // The extra one reaches the far edge of the last cell: used cells 0 to 2 of size 4 cover 0
        // to 12.
        const float hi[2] = {(grid_.usedX1() + 1) * size, (grid_.usedZ1() + 1) * size};
        const float o[2] = {origin.x, origin.z};
        const float v[2] = {d.x, d.z};
        // The stretch of the ray that lies over the used cells; each axis below can only narrow
        // it, and nothing is left once t0 passes t1.
        float t0 = 0.0f, t1 = maxDistance;
        bool inside = true;
        for (int k = 0; k < 2 && inside; ++k) {
            // A ray running almost parallel to an axis's borders never crosses them, so it is
            // within that band for its whole length or not at all, and the division is avoided.
            if (std::fabs(v[k]) < 1e-12f) {
                inside = o[k] >= lo[k] && o[k] <= hi[k];
                continue;
            }
            float ta = (lo[k] - o[k]) / v[k];
            float tb = (hi[k] - o[k]) / v[k];
            if (ta > tb) std::swap(ta, tb);
            t0 = std::max(t0, ta);
            t1 = std::min(t1, tb);
            inside = t0 <= t1;
        }
        if (inside) {
            const float px = o[0] + v[0] * t0, pz = o[1] + v[1] * t0;
            // Rounding can place the entry point just across the outer border; clamping keeps the
            // walk starting on a used cell.
            int ix = std::clamp(grid_.cellIndex(px), grid_.usedX0(), grid_.usedX1());
            int iz = std::clamp(grid_.cellIndex(pz), grid_.usedZ0(), grid_.usedZ1());
            auto visit = [&](int x, int z) {
                if (const std::vector<int>* cell = grid_.cell(x, z))
                    for (int slot : *cell) test(slot);
            };
            const float inf = std::numeric_limits<float>::infinity();
            const int stepX = v[0] > 0 ? 1 : (v[0] < 0 ? -1 : 0);
            const int stepZ = v[1] > 0 ? 1 : (v[1] < 0 ? -1 : 0);
            // The distance along the ray to the next X border. With size 4, origin 1, cell 0 and
            // direction 0.5 it is (4 - 1) / 0.5 = 6, and each further border comes 4 / 0.5 = 8
            // later, at 14, 22 and so on.
            float nextX = stepX ? ((ix + (stepX > 0 ? 1 : 0)) * size - o[0]) / v[0] : inf;
            float nextZ = stepZ ? ((iz + (stepZ > 0 ? 1 : 0)) * size - o[1]) / v[1] : inf;
            const float deltaX = stepX ? size / std::fabs(v[0]) : inf;
            const float deltaZ = stepZ ? size / std::fabs(v[1]) : inf;
            while (true) {
                visit(ix, iz);
                const float leave = std::min(nextX, nextZ);
                // Anything in later cells is hit no nearer than `leave`.
                if (!all && found && best.distance < leave) break;
                // The next cell begins beyond the ray's end or the used area.
                if (leave > t1) break;
                // Enters the neighbour whose border is nearer. At an exact corner Z goes first and
                // X follows on the next turn.
                if (nextX < nextZ) {
                    ix += stepX;
                    nextX += deltaX;
                } else {
                    iz += stepZ;
                    nextZ += deltaZ;
                }
                if (ix < grid_.usedX0() || ix > grid_.usedX1() || iz < grid_.usedZ0() || iz > grid_.usedZ1()) break;
            }
        }
    }
    if (nearest && found) *nearest = best;
    return found;
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, std::uint32_t layerMask, RaycastHit* hit,
                           bool includeTriggers) {
    refreshNewcomers();
    Hit best{};
    if (!castRay(origin, direction, maxDistance, layerMask, includeTriggers, nullptr, &best)) return false;
    if (hit) {
        // The caller's direction may have any length, but the distance was measured along the unit
        // one.
        const Vec3 d = direction.normalized();
        hit->collider = entries_[static_cast<std::size_t>(best.slot)].collider;
        hit->distance = best.distance;
        hit->point = origin + d * best.distance;
        hit->normal = best.normal;
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance,
                                                 std::uint32_t layerMask, bool includeTriggers) {
    refreshNewcomers();
    std::vector<Hit> hits;
    std::vector<RaycastHit> result;
    if (!castRay(origin, direction, maxDistance, layerMask, includeTriggers, &hits, nullptr)) return result;
    // Nearest first, with ties in order of registration, since the walk yields hits cell by cell.
    std::sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        return a.distance != b.distance ? a.distance < b.distance : a.sequence < b.sequence;
    });
    const Vec3 d = direction.normalized();
    for (const Hit& h : hits)
        result.push_back({entries_[static_cast<std::size_t>(h.slot)].collider, origin + d * h.distance, h.normal,
                          h.distance});
    return result;
}

// --- Navigation support. ---

NavigationGrid& PhysicsWorld::navigation() {
    // Built on first use and then kept; it refers back to this world.
    if (!navigation_) navigation_ = std::make_unique<NavigationGrid>(*this);
    return *navigation_;
}

std::vector<StaticSolid> PhysicsWorld::staticSolids() {
    refreshNewcomers();
    std::vector<std::pair<std::uint64_t, StaticSolid>> ordered;
    for (const Entry& e : entries_)
        if (e.live && !e.body && !e.trigger && e.shape.bounds.isFinite())
            ordered.push_back({e.sequence, {e.collider, e.shape}});
    // Reused slots do not follow age, so sorting by sequence keeps the list in order of
    // registration.
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<StaticSolid> result;
    result.reserve(ordered.size());
    for (auto& o : ordered) result.push_back(o.second);
    return result;
}

}  // namespace pd
