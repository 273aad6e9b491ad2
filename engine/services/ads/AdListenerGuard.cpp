#include "engine/services/ads/AdListenerGuard.h"

#include "engine/core/Engine.h"
#include "engine/services/ads/MobileAds.h"

namespace pd::ads {

std::shared_ptr<const AdListenerGuard> AdListenerGuard::make(Object& target) {
    return std::shared_ptr<const AdListenerGuard>(new AdListenerGuard(target), [](const AdListenerGuard* guard) {
        std::unique_ptr<const AdListenerGuard> owned(guard);
        Engine* engine = Engine::currentOrNull();
        if (!engine || engine->isMainThread()) return;
        // Handed to queued work, so a queue dropped at shutdown frees it too.
        engine->postToMainThread([last = std::shared_ptr<const AdListenerGuard>(std::move(owned))] {});
    });
}

void AdListenerGuard::post(std::function<void()> work) { MobileAdsEventExecutor::executeInUpdate(std::move(work)); }

}  // namespace pd::ads
