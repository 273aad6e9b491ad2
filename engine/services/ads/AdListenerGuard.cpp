#include "engine/services/ads/AdListenerGuard.h"

#include "engine/core/Engine.h"
#include "engine/services/ads/MobileAds.h"

namespace pd::ads {

std::shared_ptr<const AdListenerGuard> AdListenerGuard::make(Object& target) {
    return std::shared_ptr<const AdListenerGuard>(new AdListenerGuard(target), [](const AdListenerGuard* guard) {
        Engine* engine = Engine::currentOrNull();
        if (!engine || engine->isMainThread()) {
            delete guard;
            return;
        }
        // Owned by the queued work, so a queue dropped at shutdown frees it too.
        std::shared_ptr<const AdListenerGuard> owner(guard);
        engine->postToMainThread([owner] {});
    });
}

void AdListenerGuard::post(std::function<void()> work) { MobileAdsEventExecutor::executeInUpdate(std::move(work)); }

}  // namespace pd::ads
