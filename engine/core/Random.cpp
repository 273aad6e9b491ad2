#include "engine/core/Random.h"

namespace pd {

// The standard distributions are each library's own algorithm, so one seed
// would replay differently in the desktop and the WebAssembly builds; these
// two are written out to give the same numbers everywhere.

int Random::range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - minInclusive);
    // Rejecting the top sliver keeps every value equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t draw = engine_();
    while (draw >= limit) draw = engine_();
    return static_cast<int>(static_cast<std::int64_t>(minInclusive) + static_cast<std::int64_t>(draw % span));
}

float Random::range(float min, float max) {
    if (max <= min) return min;
    // 24 random bits: every float step of [0, 1) that a float can hold evenly.
    const float unit = static_cast<float>(engine_() >> 40) * 0x1p-24f;
    return min + (max - min) * unit;
}

}  // namespace pd
