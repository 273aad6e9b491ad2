#pragma once
// The game's one source of randomness; seedable so tests and scenarios replay.

#include <cstdint>
#include <random>

namespace pd {

class Random {
public:
    explicit Random(std::uint64_t seed = 20261222) : engine_(seed) {}
    void seed(std::uint64_t seed) { engine_.seed(seed); }
    // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    int range(int minInclusive, int maxExclusive);
    // Float in [min, max].
    float range(float min, float max);
    float value() { return range(0.0f, 1.0f); }

private:
    std::mt19937_64 engine_;
};

}  // namespace pd
