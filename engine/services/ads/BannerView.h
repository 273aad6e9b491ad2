#pragma once
// A banner: a strip of the screen the network fills. It shows from the
// moment it loads until it is hidden or destroyed; the network draws it as a
// plain interface box. Hold it in a shared pointer. It may be dropped on any
// thread, so it keeps no handle to engine objects.

#include <atomic>
#include <memory>
#include <string>

#include "engine/services/ads/AdEvent.h"
#include "engine/services/ads/AdTypes.h"

namespace pd::ads {

class BannerView : public std::enable_shared_from_this<BannerView> {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position)
        : unitId_(std::move(unitId)), size_(size), position_(position) {}
    BannerView(const BannerView&) = delete;
    BannerView& operator=(const BannerView&) = delete;

    void loadAd(const AdRequest& request);
    void show() { hidden_ = false; }
    void hide() { hidden_ = true; }
    void destroy() { destroyed_ = true; }

    const std::string& unitId() const { return unitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }
    bool isLoaded() const { return loaded_; }
    bool isHidden() const { return hidden_; }
    // Loaded, not hidden, not destroyed: what the player sees.
    bool isVisible() const { return loaded_ && !hidden_ && !destroyed_; }

    // The player taps the banner: it opens its page and comes back.
    void click();

    AdEvent<> onBannerAdLoaded;
    AdEvent<AdError> onBannerAdLoadFailed;
    AdEvent<> onAdFullScreenContentOpened;
    AdEvent<> onAdFullScreenContentClosed;

private:
    friend class TestAdNetwork;

    std::string unitId_;
    AdSize size_;
    AdPosition position_;
    std::atomic<bool> loaded_{false};
    std::atomic<bool> hidden_{false};
    std::atomic<bool> destroyed_{false};
};

}  // namespace pd::ads
