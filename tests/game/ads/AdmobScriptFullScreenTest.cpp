/*
 * Follows the full-screen ads through load, show, close and reload, with the facade making
 * requests, the driver choosing an ad and the test network playing it. The network raises its
 * events on a worker thread and they reach the hooks inside frames, so tests step frames between
 * an action and its count. Showing an ad also starts the next load, which is seen as a changed
 * pointer in the driver's field. The "AppIsOpen" flag is a timed window opened by a show request,
 * so its tests depend on exact frame times.
 */
#include <gtest/gtest.h>

#include "game/ads/AddIds.h"
#include "game/ads/AddsCalling.h"
#include "game/screens/CharacterCustomization.h"
#include "tests/game/ads/AdTestSupport.h"

namespace pd {
namespace {

using testing::AdWorld;

// Counts the driver's hooks as its template would wire them.
struct Hooks {
    int loaded = 0, failedToLoad = 0, opening = 0, failedToShow = 0, reward = 0, closed = 0;
    // Once a hook has run on another thread this stays false, so a single check at the end covers
    // the whole test.
    bool allOnMainThread = true;
    void wire(AdmobScript& d, Engine& engine) {
        // Makes a callback tied to one counter. The callback keeps a reference to that field and
        // this object's address, so a Hooks must stay in place for as long as the driver can fire.
        auto count = [&engine, this](int& n) {
            return [&engine, this, &n] {
                ++n;
                if (!engine.isMainThread()) allOnMainThread = false;
            };
        };
        d.OnAdLoadedEvent.add(count(loaded));
        d.OnAdFailedToLoadEvent.add(count(failedToLoad));
        d.OnAdOpeningEvent.add(count(opening));
        d.OnAdFailedToShowEvent.add(count(failedToShow));
        d.OnUserEarnedRewardEvent.add(count(reward));
        d.OnAdClosedEvent.add(count(closed));
    }
};

class FullScreenAds : public AdWorld {};

TEST_F(FullScreenAds, ALoadedInterstitialShowsAndTheNextOneStartsLoading) {
    AdmobScript& d = driver();
    Hooks hooks;
    hooks.wire(d, engine);
    run(0.5);
    EXPECT_EQ(hooks.loaded, 2) << "interstitial and rewarded share the hook";
    auto shown = d.interstitialAd;
    AddsCalling::Show_Ads();
    EXPECT_EQ(network().onScreenKind(), ads::FullScreenKind::Interstitial);
    EXPECT_EQ(flag("AppIsOpen"), 1);
    // The field already holds the next ad while the old one is still on screen. No frame has run
    // since the request, so the new one is not loaded yet.
    EXPECT_NE(d.interstitialAd, shown);
    EXPECT_FALSE(d.interstitialAd->isLoaded());
    frames(2);
    EXPECT_EQ(hooks.opening, 1);
    ASSERT_TRUE(network().closeOnScreen());
    frames(2);
    EXPECT_EQ(hooks.closed, 1);
    EXPECT_TRUE(hooks.allOnMainThread);
}

TEST_F(FullScreenAds, NoInterstitialFallsBackToTheRewardedAdAndReloadsAllThree) {
    // This has to come before driver(), which steps a frame and so lets the first loads start.
    noFill(AddIds::AdmobInterstitialId);
    AdmobScript& d = driver();
    Hooks hooks;
    hooks.wire(d, engine);
    run(0.5);
    EXPECT_EQ(hooks.failedToLoad, 1);
    auto interstitial = d.interstitialAd;
    auto rewarded = d.rewardedAd;
    AddsCalling::Show_Ads();
    EXPECT_EQ(network().onScreenKind(), ads::FullScreenKind::Rewarded);
    EXPECT_NE(d.interstitialAd, interstitial);
    EXPECT_NE(d.rewardedAd, rewarded);
    run(0.5);
    EXPECT_EQ(hooks.failedToLoad, 2) << "the fresh interstitial fails again; nothing retries it";
    EXPECT_TRUE(d.rewardedAd->isLoaded());
    EXPECT_FALSE(d.rewardedInterstitialAd);
}

TEST_F(FullScreenAds, WithNoFillAtAllTheRewardedAdFailsToShowAndTheRewardStaysTheCallers) {
    // Turns off fill for the whole network, where noFill() does so for a single unit.
    engine.settings().set("ads.network.fill", "false");
    AdmobScript& d = driver();
    Hooks hooks;
    hooks.wire(d, engine);
    run(0.5);
    setFlag("Cash", 0);
    // The shop's free cash grants first, then asks for the ad.
    CharacterCustomization& shop = engine.createObject("Shop").addComponent<CharacterCustomization>();
    shop.FreeCash_Fun();
    frames(2);
    EXPECT_FALSE(network().onScreenKind());
    EXPECT_EQ(hooks.failedToShow, 1);
    EXPECT_EQ(flag("Cash"), 500) << "the ad that never showed takes nothing back";
    // The window opens on the request, even though no ad came up.
    EXPECT_EQ(flag("AppIsOpen"), 1);
}

TEST_F(FullScreenAds, TheRewardedAdEarnsAfterItsTimeAndClosingEarlyEarnsNothing) {
    AdmobScript& d = driver();
    Hooks hooks;
    hooks.wire(d, engine);
    run(0.5);
    AddsCalling::Show_Rewarded_Ads();
    // The reward is due after 3 seconds on screen, so 3.1 is just past it.
    run(3.1);
    EXPECT_EQ(hooks.reward, 1);
    network().closeOnScreen();
    run(0.5);
    AddsCalling::Show_Rewarded_Ads();
    run(1);
    network().closeOnScreen();
    // The second ad was closed after 1 second. Running 5 more goes well past the moment its reward
    // would have been due, so a late reward would raise the count to 2.
    run(5);
    EXPECT_EQ(hooks.reward, 1);
    EXPECT_EQ(hooks.closed, 2);
}

TEST_F(FullScreenAds, AppIsOpenHoldsTwoSecondsFromTheFirstOfTwoShows) {
    driver();
    run(0.5);
    AddsCalling::Show_Ads();
    EXPECT_EQ(flag("AppIsOpen"), 1);
    run(1);
    network().closeOnScreen();
    // The second request comes 1 second into the first window. The flag is checked at 1.9 seconds
    // and again at 2.05, counted from the first show; a window restarted by the second show would
    // still be open then, until 3 seconds.
    AddsCalling::Show_Ads();
    run(0.9);
    EXPECT_EQ(flag("AppIsOpen"), 1);
    run(0.15);
    EXPECT_EQ(flag("AppIsOpen"), 0) << "the first show's Changeit clears it";
}

TEST_F(FullScreenAds, TheAppIsOpenWindowCountsRealTimeUnderThePauseMenusTimeScale) {
    driver();
    run(0.5);
    // At this scale two seconds of game time would take 2000 seconds of frames, about 33 minutes,
    // so a window counted in scaled time would still be open at the last check.
    engine.time().setTimeScale(0.001f);
    AddsCalling::Show_Ads();
    run(1.9);
    EXPECT_EQ(flag("AppIsOpen"), 1);
    run(0.15);
    EXPECT_EQ(flag("AppIsOpen"), 0) << "two seconds on the clock, not half an hour";
}

TEST_F(FullScreenAds, TheLastFallbackOnlyIssuesAnotherFailingLoad) {
    AdmobScript& d = driver();
    run(0.5);
    d.rewardedAd.reset();  // as before start-up
    // Called on the driver itself, with the rewarded field empty and no rewarded interstitial
    // loaded, so nothing is left to show. The call still puts a new rewarded ad in the field.
    d.ShowRewardBasedVideo();
    EXPECT_FALSE(network().onScreenKind());
    EXPECT_TRUE(d.rewardedAd) << "a fresh rewarded ad is loading";
    run(0.5);
    EXPECT_FALSE(d.rewardedInterstitialAd);
    EXPECT_EQ(flag("AppIsOpen"), 0);
}

}  // namespace
}  // namespace pd
