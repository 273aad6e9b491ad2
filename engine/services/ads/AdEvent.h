#pragma once
// A list of listeners for one ad event. The game adds listeners on the main
// thread while the network raises the event from its worker thread, so the
// list is locked; listeners run outside the lock, on a copy, so one may add
// another (it hears the next raise) or call back into the ad.
//
// A listener added with a target is guarded like a scene event's: it runs
// on the main thread in the next update, and only while its target lives.

#include <functional>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/services/ads/AdListenerGuard.h"

namespace pd::ads {

template <class... Args>
class AdEvent {
public:
    using Listener = std::function<void(Args...)>;

    // Runs on the raising thread. Each call adds one more listener, also
    // when the same handler is added twice: it then runs twice per raise.
    void add(Listener listener) {
        std::lock_guard lock(mutex_);
        listeners_.push_back({std::move(listener), nullptr});
    }
    // Runs on the main thread, skipped once `target` is destroyed.
    void add(Object& target, Listener listener) {
        auto guard = AdListenerGuard::make(target);
        std::lock_guard lock(mutex_);
        listeners_.push_back({std::move(listener), std::move(guard)});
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
        std::vector<Entry> copy;
        {
            std::lock_guard lock(mutex_);
            copy = listeners_;
        }
        for (Entry& entry : copy) {
            if (!entry.guard) {
                entry.listener(args...);
                continue;
            }
            AdListenerGuard::post([entry = std::move(entry), args...] {
                if (entry.guard->alive()) entry.listener(args...);
            });
        }
    }

private:
    struct Entry {
        Listener listener;
        std::shared_ptr<const AdListenerGuard> guard;
    };
    mutable std::mutex mutex_;
    std::vector<Entry> listeners_;
};

}  // namespace pd::ads
