// The open list pops in one strict order (total, estimate, cell) however the
// entries arrive: ties, totals falling as the search nears its goal, totals
// far beyond the last bucket or just below the least it was told of.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <utility>
#include <random>
#include <tuple>
#include <vector>

#include "engine/navigation/SearchQueue.h"

namespace pd::testing {
namespace {

using Item = std::tuple<float, float, int>;

// The entry as the queue would hold it.
std::pair<std::uint64_t, std::uint32_t> held(const Item& item) {
    return {static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(std::get<0>(item))) << 32 |
                std::bit_cast<std::uint32_t>(std::get<1>(item)),
            static_cast<std::uint32_t>(std::get<2>(item))};
}
std::pair<std::uint64_t, std::uint32_t> held(const SearchQueue::Entry& entry) { return {entry.key, entry.cell}; }

TEST(SearchQueue, PopsInStrictOrderWhileEntriesArriveBetweenPops) {
    SearchQueue queue;
    std::mt19937 random(5);
    // Totals from few distinct values (many ties) to spread far past the buckets.
    const float spreads[] = {0.5f, 4.0f, 80.0f, 5000.0f};
    for (float spread : spreads) {
        queue.clear(100.0f);
        std::vector<Item> expected;
        std::uniform_real_distribution<float> total(99.9f, 100.0f + spread);
        std::uniform_int_distribution<int> estimate(0, 3), cell(0, 50), burst(0, 4);
        float last = 100.0f;
        for (int round = 0; round < 2000; ++round) {
            for (int i = burst(random); i > 0; --i) {
                // Mostly near the last popped total, some lower, as a search pushes them.
                const float t = (i % 2) ? last - 0.2f * static_cast<float>(estimate(random)) : total(random);
                const Item item{std::max(t, 0.0f), static_cast<float>(estimate(random)) * 0.5f, cell(random)};
                queue.push(std::get<0>(item), std::get<1>(item), std::get<2>(item));
                expected.push_back(item);
            }
            if (queue.empty()) {
                EXPECT_TRUE(expected.empty());
                continue;
            }
            const auto least = std::min_element(expected.begin(), expected.end());
            const SearchQueue::Entry popped = queue.pop();
            EXPECT_EQ(held(popped), held(*least)) << "spread " << spread << " round " << round;
            last = std::get<0>(*least);
            expected.erase(least);
        }
        while (!expected.empty()) {
            ASSERT_FALSE(queue.empty());
            const auto least = std::min_element(expected.begin(), expected.end());
            EXPECT_EQ(held(queue.pop()), held(*least));
            expected.erase(least);
        }
        EXPECT_TRUE(queue.empty());
    }
}

}  // namespace
}  // namespace pd::testing
