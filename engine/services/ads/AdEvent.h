#pragma once
// A list of listeners for one ad event. The game adds listeners on the main
// thread while the network raises the event from its worker thread, so the
// list is locked; listeners run outside the lock, on a copy, so one may add
// another (it hears the next raise) or call back into the ad.

#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace pd::ads {

template <class... Args>
class AdEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Each call adds one more listener, also when the same handler is added
    // twice: it then runs twice per raise.
    void add(Listener listener) {
        std::lock_guard lock(mutex_);
        listeners_.push_back(std::move(listener));
    }
    void clear() {
        std::lock_guard lock(mutex_);
        listeners_.clear();
    }
    std::size_t size() const {
        std::lock_guard lock(mutex_);
        return listeners_.size();
    }
    void raise(const Args&... args) const {
        std::vector<Listener> copy;
        {
            std::lock_guard lock(mutex_);
            copy = listeners_;
        }
        for (const Listener& listener : copy) listener(args...);
    }

private:
    mutable std::mutex mutex_;
    std::vector<Listener> listeners_;
};

}  // namespace pd::ads
