// Hands finished HTTP transfers to their callbacks; shared by every HTTP
// back end so the order and the re-entrancy rule stay one.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace pd::net {

// Callbacks may add or cancel requests, so work from a list of ids and take
// each transfer out of the map before its callback runs. `transfers` maps ids
// to unique pointers of a type with `finished`, `ownerGone()`, `onDone` and
// `response`.
template <class TransferMap>
void deliverFinishedTransfers(TransferMap& transfers) {
    std::vector<std::uint64_t> ready;
    for (const auto& [id, t] : transfers)
        if (t->finished) ready.push_back(id);
    for (std::uint64_t id : ready) {
        const auto it = transfers.find(id);
        if (it == transfers.end()) continue;
        auto t = std::move(it->second);
        transfers.erase(it);
        if (t->ownerGone() || !t->onDone) continue;
        t->onDone(t->response);
    }
}

}  // namespace pd::net
