/*
 * Maps ground-plane cells to lists of collider slots through a hash table. rangeOf() turns bounds
 * into a cell range, and insert() and remove() walk that range to edit the lists. A range too big
 * for the cells goes to one separate list instead, which gather() puts in front of its results.
 * The grid does not remember where a slot was put, so the caller must keep the range it inserted
 * with and pass the same one to remove().
 */
#include "engine/physics/BroadPhaseGrid.h"

#include <algorithm>
#include <cmath>

namespace pd {

namespace {

// Far beyond any town, near enough that cell arithmetic cannot overflow.
constexpr float kCellLimit = 1 << 24;

// Fills the gap with the last entry instead of shifting, so the order of a list changes on
// removal. One occurrence goes per call, and a missing slot is ignored.
void eraseSlot(std::vector<int>& list, int slot) {
    auto it = std::find(list.begin(), list.end(), slot);
    if (it == list.end()) return;
    *it = list.back();
    list.pop_back();
}

}  // namespace

// Masking keeps just the low bits, so the shifts and the multiply first mix in the high half of
// the key, which holds x. The mask works because the bucket count starts at 1024 and doubles,
// staying a power of two.
std::size_t bucketOf(std::uint64_t key, std::size_t mask) {
    key ^= key >> 29;
    key *= 0xbf58476d1ce4e5b9ull;
    key ^= key >> 32;
    return static_cast<std::size_t>(key) & mask;
}

BroadPhaseGrid::BroadPhaseGrid(float cellSize)
    : cellSize_(cellSize), inverseCellSize_(1.0f / cellSize), buckets_(1024, Bucket{0, -1}) {}

int BroadPhaseGrid::find(std::uint64_t key) const {
    const std::size_t mask = buckets_.size() - 1;
    // Linear probing ends at a free bucket, and there is one to reach because findOrAdd() keeps
    // the table at most half full.
    for (std::size_t i = bucketOf(key, mask);; i = (i + 1) & mask) {
        const Bucket& b = buckets_[i];
        if (b.list < 0) return -1;
        if (b.key == key) return b.list;
    }
}

std::vector<int>& BroadPhaseGrid::findOrAdd(std::uint64_t key) {
    if (const int list = find(key); list >= 0) return lists_[static_cast<std::size_t>(list)];
    // With 1024 buckets the 513th cell triggers growth, as 513 * 2 = 1026. Keys are hashed again
    // because the mask changed, while the list indices they carry stay valid.
    if ((lists_.size() + 1) * 2 > buckets_.size()) {
        std::vector<Bucket> old(buckets_.size() * 2, Bucket{0, -1});
        old.swap(buckets_);
        const std::size_t mask = buckets_.size() - 1;
        for (const Bucket& b : old) {
            if (b.list < 0) continue;
            std::size_t i = bucketOf(b.key, mask);
            while (buckets_[i].list >= 0) i = (i + 1) & mask;
            buckets_[i] = b;
        }
    }
    const std::size_t mask = buckets_.size() - 1;
    std::size_t i = bucketOf(key, mask);
    while (buckets_[i].list >= 0) i = (i + 1) & mask;
    buckets_[i] = {key, static_cast<int>(lists_.size())};
    // This may move the lists, so a reference returned earlier is good only until the next cell is
    // added.
    lists_.emplace_back();
    return lists_.back();
}

int BroadPhaseGrid::cellIndex(float coordinate) const {
    // floor() rather than a plain cast, which would round towards zero: with cells of 8, a
    // coordinate of -3 gives -0.375 and belongs to cell -1, not 0.
    return static_cast<int>(std::clamp(std::floor(coordinate * inverseCellSize_), -kCellLimit, kCellLimit));
}

CellRange BroadPhaseGrid::rangeOf(const Aabb& bounds) const {
    CellRange range;
    if (!bounds.isFinite()) return range;
    // A hair of padding keeps a shape that ends exactly on a cell line in
    // both cells, so a ray along that line still meets it.
    const Aabb padded = bounds.expanded(1e-3f);
    range.x0 = cellIndex(padded.min.x);
    range.z0 = cellIndex(padded.min.z);
    range.x1 = cellIndex(padded.max.x);
    range.z1 = cellIndex(padded.max.z);
    // Computed in 64 bits because two clamped spans multiplied can exceed an int. A range of 8 by
    // 8 cells still goes into cells; 5 by 13 counts as large.
    const long long count =
        static_cast<long long>(range.x1 - range.x0 + 1) * static_cast<long long>(range.z1 - range.z0 + 1);
    range.large = count > kLargeCellCount;
    return range;
}

void BroadPhaseGrid::insert(int slot, const CellRange& range) {
    if (range.large) {
        large_.push_back(slot);
        return;
    }
    if (range.empty()) return;
    for (int x = range.x0; x <= range.x1; ++x)
        for (int z = range.z0; z <= range.z1; ++z) findOrAdd(key(x, z)).push_back(slot);
    // The first range is copied outright, since merging it with the initial 0 and -1 would wrongly
    // pull cell 0 into the extent.
    if (!hasCells()) {
        usedX0_ = range.x0, usedZ0_ = range.z0, usedX1_ = range.x1, usedZ1_ = range.z1;
    } else {
        usedX0_ = std::min(usedX0_, range.x0);
        usedZ0_ = std::min(usedZ0_, range.z0);
        usedX1_ = std::max(usedX1_, range.x1);
        usedZ1_ = std::max(usedZ1_, range.z1);
    }
}

// The used extent is not shrunk here, so it may be wider than the cells now occupied.
void BroadPhaseGrid::remove(int slot, const CellRange& range) {
    if (range.large) {
        eraseSlot(large_, slot);
        return;
    }
    if (range.empty()) return;
    for (int x = range.x0; x <= range.x1; ++x)
        for (int z = range.z0; z <= range.z1; ++z) {
            const int list = find(key(x, z));
            if (list >= 0) eraseSlot(lists_[static_cast<std::size_t>(list)], slot);
            // Empty cells stay: a mover that comes back reuses them.
        }
}

void BroadPhaseGrid::gather(const CellRange& range, std::vector<int>& out) const {
    out.insert(out.end(), large_.begin(), large_.end());
    if (range.large || range.empty()) return;
    for (int x = range.x0; x <= range.x1; ++x)
        for (int z = range.z0; z <= range.z1; ++z) {
            if (const std::vector<int>* list = cell(x, z)) out.insert(out.end(), list->begin(), list->end());
        }
}

// Null means the cell was never used; a cell whose slots have all left yields an empty list.
const std::vector<int>* BroadPhaseGrid::cell(int x, int z) const {
    const int list = find(key(x, z));
    return list < 0 ? nullptr : &lists_[static_cast<std::size_t>(list)];
}

}  // namespace pd
