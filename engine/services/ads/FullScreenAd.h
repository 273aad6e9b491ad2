#pragma once
// What every full-screen ad shares: its unit, its load and its time on
// screen. The kinds differ only in the events they raise and how the game
// loads them. Ads live in shared pointers; the network keeps the one on
// screen alive until it closes, so the game may drop or replace its own.

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "engine/services/ads/AdEvent.h"
#include "engine/services/ads/AdTypes.h"

namespace pd::ads {

class TestAdNetwork;

class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    FullScreenAd(FullScreenKind kind, std::string unitId) : kind_(kind), unitId_(std::move(unitId)) {}
    virtual ~FullScreenAd() = default;
    FullScreenAd(const FullScreenAd&) = delete;
    FullScreenAd& operator=(const FullScreenAd&) = delete;

    FullScreenKind kind() const { return kind_; }
    const std::string& unitId() const { return unitId_; }
    // Loaded and not shown yet.
    bool isLoaded() const { return state_.load() == State::Loaded; }
    bool isOnScreen() const { return state_.load() == State::OnScreen; }
    // Drops a loaded ad; one on screen stays until it is closed.
    void destroy();

    AdEvent<> onAdDidRecordImpression;
    AdEvent<AdValue> onPaidEvent;

protected:
    enum class State { Fresh, Loading, Loaded, Failed, OnScreen, Closed, Destroyed };

    // Starts a load; `done` runs on the network's worker with null when the
    // unit filled, or the reason it did not.
    void startLoad(std::function<void(const AdError*)> done);
    // Puts the ad on screen, or raises failed-to-show with the reason.
    void present();

    // Raised on the network's worker.
    virtual void raiseOpened() = 0;
    virtual void raiseFailedToShow(const AdError& error) = 0;
    virtual void raiseClosed() = 0;
    virtual void raiseReward(const Reward&) {}

private:
    friend class TestAdNetwork;

    FullScreenKind kind_;
    std::string unitId_;
    std::atomic<State> state_{State::Fresh};
    std::atomic<bool> rewardEarned_{false};
};

}  // namespace pd::ads
