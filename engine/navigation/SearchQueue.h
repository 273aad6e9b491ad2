#pragma once
// The path search's open list, popping in one strict order: the lowest
// total, then the lowest estimate, then the lowest cell number. With no two
// entries left to chance, every queue popping in that order plans the same
// path.
//
// Totals wait in buckets, each a slice of totals 1/128 of a straight step
// wide, unsorted in a linked list; only the entries of the lowest bucket sit
// in a small binary heap, which sorts out ties. When the heap runs dry the
// next bucket comes in; an entry for a lower bucket (a step towards the goal
// lowers the total) sends the heap's entries back to wait in theirs. An
// entry of an earlier bucket always has the lower total, so the heap's least
// is the least of all. Far cheaper than one heap of every entry: a search
// across the town keeps a few thousand waiting.
//
// Totals and estimates are never negative, so their bit patterns sort as the
// numbers do and the first two keys compare as one integer. Inline: the
// search calls push and pop a few thousand times a query. Nothing is
// allocated once the vectors have grown.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace pd {

class SearchQueue {
public:
    struct Entry {
        std::uint64_t key;  // total, then estimate
        std::uint32_t cell;
        std::int32_t next;  // in a bucket: the entry after it, or -1
    };

    // Empties the queue for a search whose totals are never below `least`
    // (a total below it still comes out in order, only in the first bucket).
    // Call before the first push.
    void clear(float least) {
        if (heads_.empty()) {
            heads_.assign(kBuckets, -1);
            filled_.assign(kBuckets / 64, 0);
        }
        least_ = least;
        near_.clear();
        waiting_.clear();
        waitingCount_ = 0;
        // Buckets a search left unopened still hold their list heads.
        for (std::size_t word = 0; word < filled_.size(); ++word)
            for (std::uint64_t bits = filled_[word]; bits; bits &= bits - 1)
                heads_[word * 64 + static_cast<std::size_t>(std::countr_zero(bits))] = -1;
        filled_.assign(filled_.size(), 0);
        current_ = 0;
    }
    bool empty() const { return near_.empty() && waitingCount_ == 0; }

    void push(float total, float estimate, int cell) {
        const Entry entry{keyOf(total, estimate), static_cast<std::uint32_t>(cell), -1};
        const std::uint32_t bucket = bucketOf(total);
        if (bucket > current_) {
            wait(entry, bucket);
            return;
        }
        if (bucket < current_) {
            // A lower bucket: the heap's entries go back to wait in theirs.
            for (const Entry& waiting : near_) wait(waiting, current_);
            near_.clear();
            current_ = bucket;
        }
        pushNear(entry);
    }

    // The least entry, taken out. The queue must not be empty.
    Entry pop() {
        if (near_.empty()) {
            const std::int32_t first = openNextBucket();
            // A bucket of one (the usual case) needs no heap.
            const Entry& only = waiting_[static_cast<std::size_t>(first)];
            if (only.next < 0) {
                --waitingCount_;
                return only;
            }
            pour(first);
        }
        Entry* heap = near_.data();
        const Entry least = heap[0];
        const Entry moving = near_.back();
        near_.pop_back();
        const std::size_t count = near_.size();
        if (count == 0) return least;
        std::size_t at = 0;
        for (;;) {
            std::size_t child = at * 2 + 1;
            if (child >= count) break;
            if (child + 1 < count && before(heap[child + 1], heap[child])) ++child;
            if (!before(heap[child], moving)) break;
            heap[at] = heap[child];
            at = child;
        }
        heap[at] = moving;
        return least;
    }

private:
    static constexpr std::uint32_t kBuckets = 32768;  // the last one takes every total beyond
    static constexpr float kBucketsPerCell = 128.0f;

    // Non-negative floats order as their bits do. (memcpy, not bit_cast:
    // the web build's C++ library lacks the latter.)
    static std::uint32_t bitsOf(float value) {
        std::uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return bits;
    }
    static std::uint64_t keyOf(float total, float estimate) {
        return static_cast<std::uint64_t>(bitsOf(total)) << 32 | bitsOf(estimate);
    }
    static bool before(const Entry& a, const Entry& b) { return a.key != b.key ? a.key < b.key : a.cell < b.cell; }
    // Never lower for a higher total: subtracting, scaling and cutting off
    // all keep the order (ties may fall either way, into the same bucket).
    std::uint32_t bucketOf(float total) const {
        const float slice = (total - least_) * kBucketsPerCell;
        if (!(slice > 0.0f)) return 0;
        if (slice >= static_cast<float>(kBuckets - 1)) return kBuckets - 1;
        return static_cast<std::uint32_t>(slice);
    }

    void wait(Entry entry, std::uint32_t bucket) {
        ++waitingCount_;
        entry.next = heads_[bucket];
        heads_[bucket] = static_cast<std::int32_t>(waiting_.size());
        waiting_.push_back(entry);
        filled_[bucket / 64] |= std::uint64_t{1} << (bucket % 64);
    }

    void pushNear(const Entry& entry) {
        std::size_t at = near_.size();
        near_.push_back(entry);
        Entry* heap = near_.data();
        while (at > 0) {
            const std::size_t parent = (at - 1) / 2;
            if (!before(entry, heap[parent])) break;
            heap[at] = heap[parent];
            at = parent;
        }
        heap[at] = entry;
    }

    // Makes the first waiting bucket the current one and hands over its
    // list; some bucket must wait.
    std::int32_t openNextBucket() {
        std::uint32_t word = (current_ + 1) / 64;
        std::uint64_t bits = filled_[word] & (~std::uint64_t{0} << ((current_ + 1) % 64));
        while (bits == 0) bits = filled_[++word];
        current_ = word * 64 + static_cast<std::uint32_t>(std::countr_zero(bits));
        filled_[word] &= ~(std::uint64_t{1} << (current_ % 64));
        const std::int32_t first = heads_[current_];
        heads_[current_] = -1;
        return first;
    }
    void pour(std::int32_t first) {
        for (std::int32_t e = first; e >= 0; e = waiting_[static_cast<std::size_t>(e)].next) {
            pushNear(waiting_[static_cast<std::size_t>(e)]);
            --waitingCount_;
        }
    }

    float least_ = 0.0f;
    std::uint32_t current_ = 0;
    std::vector<Entry> near_;
    std::vector<Entry> waiting_;  // the buckets' entries, opened or not
    std::size_t waitingCount_ = 0;  // those not opened yet
    std::vector<std::int32_t> heads_;
    std::vector<std::uint64_t> filled_;  // a bit a bucket: it holds entries
};

}  // namespace pd
