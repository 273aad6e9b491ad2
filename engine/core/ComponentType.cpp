#include "engine/core/ComponentType.h"

namespace pd {

namespace {
std::atomic<std::uint32_t> gNextId{0};
}  // namespace

ComponentType::ComponentType(const std::type_info& info) : info_(&info), id_(gNextId++) {}

bool ComponentType::derivesFrom(const ComponentType& target, Test test, const Component& sample) const {
    const std::uint32_t id = target.id_;
    // Past the remembered range (hundreds more classes than the game has)
    // the answer is simply asked again.
    if (id >= kRemembered) return test(sample);
    const std::uint64_t bit = std::uint64_t{1} << (id % 64);
    std::atomic<std::uint64_t>& known = known_[id / 64];
    std::atomic<std::uint64_t>& yes = yes_[id / 64];
    if (known.load(std::memory_order_acquire) & bit) return (yes.load(std::memory_order_relaxed) & bit) != 0;
    const bool answer = test(sample);
    if (answer) yes.fetch_or(bit, std::memory_order_relaxed);
    known.fetch_or(bit, std::memory_order_release);
    return answer;
}

}  // namespace pd
