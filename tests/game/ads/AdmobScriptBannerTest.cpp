/*
 * Drives the ad component through the static AddsCalling entry points and checks the banner views
 * it ends up holding. Each test builds the driver through the fixture, sets the stored "banner"
 * mode, asks for a banner, then steps frames so that the simulated network can answer. Results are
 * read from three places: the driver's own view pointers, the network's count of visible banners
 * and the log. The later tests cover what takes over when the network has no fill: an in-house
 * strip for the top banner and an in-house panel for the lower one.
 */
#include <gtest/gtest.h>

#include "engine/services/ads/MobileAds.h"
#include "game/ads/AddIds.h"
#include "game/ads/AddsCalling.h"
#include "tests/game/ads/AdTestSupport.h"

namespace pd {
namespace {

using testing::AdWorld;

// Adds two screens to the shared ad fixture. The phone's diagonal is about 2236 px, or 5.6 inches
// at 400 dpi. The tablet's is about 2264 px, which at 323.4 dpi comes to just over 7 inches, so a
// small change to either number can move it below that size.
class AdDriver : public AdWorld {
protected:
    void phone() {
        engine.platform().screenSize = {2000, 1000};
        engine.platform().dpi = 400;
    }
    void tablet() {
        engine.platform().screenSize = {1920, 1200};
        engine.platform().dpi = 323.4f;
    }
};

TEST_F(AdDriver, StartsTheClientAndLoadsEveryFullScreenKindButNoBanner) {
    AdmobScript& d = driver();
    EXPECT_EQ(AdmobScript::instance.get(), &d);
    EXPECT_EQ(d.gameObject().scene(), &engine.scenes().persistentScene());
    EXPECT_TRUE(ads::MobileAds::iOSAppPauseOnBackground());
    ads::RequestConfiguration configuration = ads::MobileAds::requestConfiguration();
    EXPECT_EQ(configuration.testDeviceIds, std::vector<std::string>{"SIMULATOR"});
    EXPECT_EQ(configuration.tagForChildDirectedTreatment, ads::ChildDirectedTag::Unspecified);
    EXPECT_TRUE(ads::MobileAds::initialized());
    // Loads finish only as frames pass, so the loaded state can be checked only after this half
    // second.
    run(0.5);
    EXPECT_TRUE(d.interstitialAd && d.interstitialAd->isLoaded());
    EXPECT_TRUE(d.rewardedAd && d.rewardedAd->isLoaded());
    EXPECT_FALSE(d.rewardedInterstitialAd) << "its unit is empty, so it never loads";
    EXPECT_TRUE(d.IsAdAvailable());
    EXPECT_FALSE(d.bannerView);
    EXPECT_FALSE(d.NativebannerView);
    EXPECT_EQ(network().visibleBannerCount(), 0u);
}

TEST_F(AdDriver, ASecondDriverRemovesItselfBeforeItStarts) {
    AdmobScript& first = driver();
    run(0.5);
    // The ad and the banner view are kept so that the checks at the end compare identity: the
    // second driver must neither reload nor replace what the first one holds.
    auto interstitial = first.interstitialAd;
    setFlag("banner", 1);
    AddsCalling::Top_Banner();
    run(0.5);
    auto banner = first.bannerView;

    GameObject& copy = engine.createObject("Admob(Clone)");
    AdmobScript& second = copy.addComponent<AdmobScript>();
    // Checked before a frame is stepped, so the removal has to happen while the component is being
    // added.
    EXPECT_TRUE(copy.isDestroyed()) << "gone at once";
    run(0.5);
    EXPECT_EQ(AdmobScript::instance.get(), &first);
    EXPECT_EQ(first.interstitialAd, interstitial);
    EXPECT_TRUE(first.interstitialAd->isLoaded());
    EXPECT_EQ(first.bannerView, banner);
    EXPECT_EQ(network().visibleBannerCount(), 1u);
    (void)second;
}

// Mode 1 expects the smart banner on both devices, while mode 2 picks the plain banner on a phone
// and the full banner on a tablet. The panel's size depends on the device alone: 360x300 on a
// tablet, the medium rectangle on a phone.
TEST_F(AdDriver, BannerSizesFollowModeAndDeviceClass) {
    AdmobScript& d = driver();
    struct Case { int mode; bool isPhone; ads::AdSize top; ads::AdSize panel; };
    const Case cases[] = {
        {1, true, ads::AdSize::smartBanner(), ads::AdSize::mediumRectangle()},
        {1, false, ads::AdSize::smartBanner(), {360, 300, false}},
        {2, true, ads::AdSize::banner(), ads::AdSize::mediumRectangle()},
        {2, false, ads::AdSize::fullBanner(), {360, 300, false}},
    };
    // No frame runs inside the loop, so each pass replaces views whose loads are still under way.
    // Four passes ask for eight views, and only the last two may be visible after the run below.
    for (const Case& c : cases) {
        c.isPhone ? phone() : tablet();
        setFlag("banner", c.mode);
        AddsCalling::Top_Banner();
        AddsCalling::Pannels_Banner();
        ASSERT_TRUE(d.bannerView && d.NativebannerView);
        EXPECT_EQ(d.bannerView->size(), c.top) << c.mode << (c.isPhone ? " phone" : " tablet");
        EXPECT_EQ(d.bannerView->position(), ads::AdPosition::Top);
        EXPECT_EQ(d.bannerView->unitId(), AddIds::AdmobBannerId);
        EXPECT_EQ(d.NativebannerView->size(), c.panel);
        EXPECT_EQ(d.NativebannerView->position(), ads::AdPosition::BottomLeft);
        EXPECT_EQ(d.NativebannerView->unitId(), AddIds::AdmobNativeBannerId);
    }
    run(0.5);
    EXPECT_EQ(network().visibleBannerCount(), 2u) << "replaced views are released, not left on screen";
}

// Mode 0 has two outcomes: without a view the call does nothing, and with one it loads that same
// view again.
TEST_F(AdDriver, ModeZeroMakesNoBannerButReloadsAnEarlierOneWithItsHandlersAgain) {
    AdmobScript& d = driver();
    AddsCalling::Top_Banner();
    run(0.5);
    EXPECT_FALSE(d.bannerView) << "mode 0 with no view does nothing at all";
    EXPECT_EQ(network().visibleBannerCount(), 0u);

    setFlag("banner", 1);
    std::size_t mark = logMark();
    AddsCalling::Top_Banner();
    run(0.5);
    EXPECT_EQ(logCount("HandleAdLoaded event received", mark), 1);
    auto view = d.bannerView;

    setFlag("banner", 0);  // as a neutral build switches mid-run
    // A fresh mark leaves the first load out of the count. One reload of the kept view then logs
    // two lines, because its handlers are attached a second time.
    mark = logMark();
    AddsCalling::Top_Banner();
    run(0.5);
    EXPECT_EQ(d.bannerView, view);
    EXPECT_EQ(logCount("HandleAdLoaded event received", mark), 2) << "the handlers were attached twice";
}

TEST_F(AdDriver, HideeHidesTheNetworkBannerAndTheInHouseStrip) {
    AdmobScript& d = driver();
    GameObject& ban = inHouseBanner();
    // The strip is switched on first so that the last check proves Hidee turned it off.
    ban.child(0)->setActive(true);
    setFlag("banner", 2);
    AddsCalling::Top_Banner();
    run(0.5);
    ASSERT_EQ(network().visibleBannerCount(), 1u);
    d.Hidee();
    frames(1);
    EXPECT_TRUE(d.bannerView->isHidden());
    EXPECT_EQ(network().visibleBannerCount(), 0u);
    EXPECT_FALSE(ban.child(0)->activeSelf());
}

TEST_F(AdDriver, AFailedTopBannerGivesWayToTheInHouseStrip) {
    noFill(AddIds::AdmobBannerId);
    setFlag("banner", 1);
    AdmobScript& d = driver();
    std::size_t mark = logMark();
    AddsCalling::Top_Banner();
    run(0.5);
    EXPECT_TRUE(d.bannerView->isHidden()) << "with no in-house banner it is only hidden";

    // The failure is repeated with the strip present. The handler looks for it when the load
    // fails, so the same request now ends with the strip showing and the network view still
    // hidden.
    GameObject& ban = inHouseBanner();
    AddsCalling::Top_Banner();
    run(0.5);
    EXPECT_TRUE(ban.child(0)->activeSelf());
    EXPECT_TRUE(d.bannerView->isHidden());
    EXPECT_EQ(logCount("HandleAdLoaded", mark), 0);
}

TEST_F(AdDriver, AFailedPanelBannerBringsTheInHousePanelOnlyWhileItsPageIsOpen) {
    noFill(AddIds::AdmobNativeBannerId);
    AdmobScript& d = driver();
    GameObject& two = inHousePanels();
    for (int pageOpen : {0, 1}) {
        // Switched on before each pass: with PBFO 0 the failed load must turn the panel off, and
        // with PBFO 1 it must leave it on.
        two.child(2)->setActive(true);
        setFlag("PBFO", pageOpen);
        AddsCalling::Pannels_Banner();
        run(0.5);
        EXPECT_TRUE(d.NativebannerView->isHidden());
        EXPECT_EQ(two.child(2)->activeSelf(), pageOpen == 1) << "PBFO " << pageOpen;
        EXPECT_FALSE(two.child(0)->activeSelf());
    }
}

TEST_F(AdDriver, BannerEventsAreLoggedOnTheMainThread) {
    AdmobScript& d = driver();
    setFlag("banner", 1);
    AddsCalling::Top_Banner();
    AddsCalling::Pannels_Banner();
    // The mark is taken before frames run, so the count of 2 covers one load from each view.
    std::size_t mark = logMark();
    run(0.5);
    EXPECT_EQ(logCount("HandleAdLoaded event received", mark), 2);
    mark = logMark();
    d.bannerView->click();
    // The click's events reach the log over the following frames, not inside click itself.
    frames(2);
    EXPECT_EQ(logCount("HandleAdOpened event received", mark), 1);
    EXPECT_EQ(logCount("HandleAdClosed event received", mark), 1);
}

}  // namespace
}  // namespace pd
