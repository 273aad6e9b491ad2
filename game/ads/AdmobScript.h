#pragma once
// The ad driver: the only component that talks to the ad client. One lives
// for the whole run, reached through `instance` by the ad facade and the
// in-house holders.
//
// The client raises its events on its own worker thread. Every handler here
// touches scene objects, the store, the log or the driver's own fields, all
// of which belong to the main thread, so each event is queued on the
// client's main-thread executor and handled there during the next frame.

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/ProcessStatic.h"
#include "engine/core/SceneEvent.h"
#include "engine/services/ads/AdTypes.h"
#include "engine/services/ads/AppOpenAd.h"
#include "engine/services/ads/BannerView.h"
#include "engine/services/ads/InterstitialAd.h"
#include "engine/services/ads/RewardedAd.h"
#include "engine/services/ads/RewardedInterstitialAd.h"

namespace pd {

class AdmobScript : public Component {
public:
    std::shared_ptr<ads::BannerView> bannerView;
    std::shared_ptr<ads::BannerView> NativebannerView;
    std::shared_ptr<ads::InterstitialAd> interstitialAd;
    std::shared_ptr<ads::RewardedAd> rewardedAd;
    std::shared_ptr<ads::RewardedInterstitialAd> rewardedInterstitialAd;
    std::shared_ptr<ads::AppOpenAd> AppIsOpenAd;
    static ProcessStatic<bool> isShowingAd;
    // Raised for interstitial and rewarded events; the driver's template
    // decides who listens.
    SceneEvent OnAdLoadedEvent;
    SceneEvent OnAdFailedToLoadEvent;
    SceneEvent OnAdOpeningEvent;
    SceneEvent OnAdFailedToShowEvent;
    SceneEvent OnUserEarnedRewardEvent;
    SceneEvent OnAdClosedEvent;
    static Ref<AdmobScript> instance;

    bool IsAdAvailable() const { return static_cast<bool>(AppIsOpenAd); }

    // A second driver removes itself here, before any start step runs.
    void awake() override;
    void start() override;
    void onApplicationPause(bool paused) override;

    // --- Banners. ---
    void RequestBanner();
    void RequestPanelBanner();
    void Hidee();
    void NBHidee();
    ads::AdRequest CreateAdRequest() const;
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad(const ads::AdError& error);
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void NativebannerViewHandleOnAdLoaded();
    void NativebannerViewHandleOnAdFailedToLoad(const ads::AdError& error);
    void NativebannerViewHandleOnAdOpened();
    void NativebannerViewHandleOnAdClosed();

    // --- Interstitial, rewarded and rewarded interstitial ads. ---
    void RequestAndLoadInterstitialAd();
    void RequestAndLoadRewardedAd();
    void RequestAndLoadRewardedInterstitialAd();
    void showInterstitial();
    void ShowRewardBasedVideo();
    void ShowRewardedInterstitialAd();
    void Changeit();
    static std::string rewardedInterstitialUnit();
    static void checkMainThread(const char* step);
    // Runs Changeit two seconds of real time after a show.
    Routine CloseAppOpenWindow();
    void OpenAdInspector();

    // --- App-open ads. ---
    void LoadAd();
    void ShowAOAd();
    void ShowAdIfAvailable();
    void HandleAdDidDismissFullScreenContent();
    void HandleAdFailedToPresentFullScreenContent(const ads::AdError& error);
    void HandleAdDidPresentFullScreenContent();
    void HandleAdDidRecordImpression();
    void HandlePaidEvent(const ads::AdValue& value);

    // Read by tests and the state printer.
    bool hasBannerView() const { return static_cast<bool>(bannerView); }
    bool hasNativebannerView() const { return static_cast<bool>(NativebannerView); }
    bool hasInterstitialAd() const { return static_cast<bool>(interstitialAd); }
    bool hasRewardedAd() const { return static_cast<bool>(rewardedAd); }
    bool hasRewardedInterstitialAd() const { return static_cast<bool>(rewardedInterstitialAd); }
    bool hasAppIsOpenAd() const { return static_cast<bool>(AppIsOpenAd); }
    bool showingAppOpenAd() const { return isShowingAd; }

private:
    // Runs on the client's worker.
    static void HandleInitCompleteAction(const ads::InitializationStatus& status);
    void StoreRewardedInterstitialAd(std::shared_ptr<ads::RewardedInterstitialAd> ad);
    void ForgetRewardedInterstitialAd();
    void StoreAppOpenAd(std::shared_ptr<ads::AppOpenAd> ad);
    void LogAppOpenLoadFailure(const ads::AdError& error);
};

}  // namespace pd
