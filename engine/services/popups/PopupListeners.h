#pragma once
// Who hears the end of a kind of pop-up. Subscribing hands out a
// subscription that ends with its owner, so a listener that goes away can
// never be called.

#include <cstddef>
#include <functional>
#include <map>

#include "engine/services/popups/PopupResult.h"

namespace pd {

class PopupListeners;

class PopupSubscription {
public:
    PopupSubscription() = default;
    PopupSubscription(PopupListeners& owner, int id) : owner_(&owner), id_(id) {}
    PopupSubscription(PopupSubscription&& other) noexcept;
    PopupSubscription& operator=(PopupSubscription&& other) noexcept;
    PopupSubscription(const PopupSubscription&) = delete;
    PopupSubscription& operator=(const PopupSubscription&) = delete;
    ~PopupSubscription() { reset(); }

    void reset();
    bool active() const { return owner_ != nullptr; }

private:
    PopupListeners* owner_ = nullptr;
    int id_ = 0;
};

class PopupListeners {
public:
    [[nodiscard]] PopupSubscription subscribe(std::function<void(PopupResult)> listener);
    // Calls every listener subscribed when the report starts, in order.
    void report(PopupResult result);
    std::size_t count() const { return listeners_.size(); }

private:
    friend class PopupSubscription;
    void remove(int id) { listeners_.erase(id); }

    std::map<int, std::function<void(PopupResult)>> listeners_;
    int nextId_ = 1;
};

}  // namespace pd
