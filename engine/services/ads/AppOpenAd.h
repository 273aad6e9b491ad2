#pragma once
// A full-screen ad for the moment the player comes back to the game. Like
// the rewarded interstitial, it exists only once a load has succeeded.

#include "engine/services/ads/FullScreenAd.h"

namespace pd::ads {

class AppOpenAd : public FullScreenAd {
public:
    using LoadCompletion = std::function<void(std::shared_ptr<AppOpenAd> ad, const AdError* error)>;

    AppOpenAd(std::string unitId, ScreenOrientation orientation)
        : FullScreenAd(FullScreenKind::AppOpen, std::move(unitId)), orientation_(orientation) {}

    // The completion runs on the network's worker.
    static void load(const std::string& unitId, ScreenOrientation orientation, const AdRequest& request,
                     LoadCompletion completion);
    void show() { present(); }
    ScreenOrientation orientation() const { return orientation_; }

    AdEvent<> onAdDidPresentFullScreenContent;
    AdEvent<> onAdDidDismissFullScreenContent;
    AdEvent<AdError> onAdFailedToPresentFullScreenContent;

protected:
    void raiseOpened() override { onAdDidPresentFullScreenContent.raise(); }
    void raiseFailedToShow(const AdError& error) override { onAdFailedToPresentFullScreenContent.raise(error); }
    void raiseClosed() override { onAdDidDismissFullScreenContent.raise(); }

private:
    ScreenOrientation orientation_;
};

}  // namespace pd::ads
