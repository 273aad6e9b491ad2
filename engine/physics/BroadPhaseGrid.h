#pragma once
// A uniform grid over the ground plane (X and Z), hashed so the town can be
// any size. Chosen over sweep-and-prune because queries matter as much as
// the step: a sphere or a ray touches the same few cells however many
// colliders the town holds, where a sorted axis still scans a whole slab.
// Colliders that span too many cells (the ground, a whole district's zone)
// sit in one short list that every search also reads.

#include <cstdint>
#include <vector>

#include "engine/physics/Aabb.h"

namespace pd {

struct CellRange {
    int x0 = 0, z0 = 0, x1 = -1, z1 = -1;
    bool large = false;
    // Empty: bounds that are not finite, kept out of every search.
    bool empty() const { return !large && (x1 < x0 || z1 < z0); }
    bool operator==(const CellRange&) const = default;
};

class BroadPhaseGrid {
public:
    static constexpr int kLargeCellCount = 64;

    explicit BroadPhaseGrid(float cellSize);

    float cellSize() const { return cellSize_; }
    int cellIndex(float coordinate) const;
    CellRange rangeOf(const Aabb& bounds) const;

    void insert(int slot, const CellRange& range);
    void remove(int slot, const CellRange& range);

    // Appends the slots of every cell in `range` (a slot may repeat) and of
    // every large collider. A large range appends nothing from cells: the
    // caller scans everything instead.
    void gather(const CellRange& range, std::vector<int>& out) const;
    const std::vector<int>* cell(int x, int z) const;
    const std::vector<int>& largeSlots() const { return large_; }

    // Cells ever used, so a ray of unbounded length knows where to stop.
    bool hasCells() const { return usedX1_ >= usedX0_; }
    int usedX0() const { return usedX0_; }
    int usedZ0() const { return usedZ0_; }
    int usedX1() const { return usedX1_; }
    int usedZ1() const { return usedZ1_; }

private:
    static std::uint64_t key(int x, int z) {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(x)) << 32) | static_cast<std::uint32_t>(z);
    }
    // Open addressing over cell keys: a lookup is a hash and, nearly
    // always, one probe. Cells are never taken out, so no tombstones.
    int find(std::uint64_t key) const;
    std::vector<int>& findOrAdd(std::uint64_t key);

    float cellSize_;
    float inverseCellSize_;
    struct Bucket {
        std::uint64_t key;
        int list;  // index into lists_, -1 when the bucket is free
    };
    std::vector<Bucket> buckets_;
    std::vector<std::vector<int>> lists_;
    std::vector<int> large_;
    int usedX0_ = 0, usedZ0_ = 0, usedX1_ = -1, usedZ1_ = -1;
};

}  // namespace pd
