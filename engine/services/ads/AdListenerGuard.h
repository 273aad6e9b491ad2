#pragma once
// The target of a guarded ad listener. Weak handles belong to the main
// thread, so the guard is read there and also freed there, even when the
// network's worker drops the last copy of it.

#include <functional>
#include <memory>

#include "engine/core/Object.h"

namespace pd::ads {

class AdListenerGuard {
public:
    static std::shared_ptr<const AdListenerGuard> make(Object& target);
    // Queues work for the main thread's next update.
    static void post(std::function<void()> work);

    // Main thread only.
    bool alive() const { return static_cast<bool>(target_); }

private:
    explicit AdListenerGuard(Object& target) : target_(&target) {}
    Ref<Object> target_;
};

}  // namespace pd::ads
