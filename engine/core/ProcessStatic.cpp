/*
 * Collects reset callbacks and runs them in registration order.
 */
#include "engine/core/ProcessStatic.h"

#include <vector>

namespace pd {

namespace {
std::vector<std::function<void()>>& resets() {
    // Built on first use, so static initialisers in other files can register whatever order they
    // run in.
    static std::vector<std::function<void()>> list;
    return list;
}
}  // namespace

void ProcessStatics::add(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void ProcessStatics::resetAll() {
    for (const auto& reset : resets()) reset();
}

}  // namespace pd
