/*
 * Passes pop-up results to subscribed callbacks. subscribe() stores a callback under a fresh id
 * and returns a move-only handle; resetting or destroying the handle removes the entry. The handle
 * points back at its PopupListeners, which must therefore outlive it.
 */
#include "engine/services/popups/PopupListeners.h"

#include <utility>
#include <vector>

namespace pd {

const char* popupResultName(PopupResult result) {
    switch (result) {
        case PopupResult::Ok: return "OK";
        case PopupResult::Yes: return "YES";
        case PopupResult::No: return "NO";
        case PopupResult::Rated: return "RATED";
        case PopupResult::Remind: return "REMIND";
        case PopupResult::Declined: return "DECLINED";
        case PopupResult::Closed: return "CLOSED";
    }
    return "?";
}

PopupSubscription::PopupSubscription(PopupSubscription&& other) noexcept
    : owner_(std::exchange(other.owner_, nullptr)), id_(other.id_) {}

PopupSubscription& PopupSubscription::operator=(PopupSubscription&& other) noexcept {
    if (this != &other) {
        // Ends the subscription held so far; otherwise its callback would stay registered with no
        // handle left to remove it.
        reset();
        owner_ = std::exchange(other.owner_, nullptr);
        id_ = other.id_;
    }
    return *this;
}

void PopupSubscription::reset() {
    if (owner_) owner_->remove(id_);
    owner_ = nullptr;
}

PopupSubscription PopupListeners::subscribe(std::function<void(PopupResult)> listener) {
    int id = nextId_++;
    listeners_[id] = std::move(listener);
    return PopupSubscription(*this, id);
}

void PopupListeners::report(PopupResult result) {
    // A listener may unsubscribe itself or others while we report.
    std::vector<int> ids;
    for (const auto& [id, _] : listeners_) ids.push_back(id);
    for (int id : ids) {
        // Looked up again by id, so a listener removed during this report is skipped and one added
        // during it waits for the next.
        auto it = listeners_.find(id);
        if (it == listeners_.end()) continue;
        // Called through a copy, since a listener that unsubscribes itself erases the stored
        // function while it runs.
        auto listener = it->second;
        listener(result);
    }
}

}  // namespace pd
