/*
 * Drives the start-up component and the static ad facade in a live engine and judges them by what
 * they leave behind: integer flags in the store, the ad on the test network's screen, and the URLs
 * handed to the platform. The flags are the link between the two halves, since start-up writes
 * "AmazonAds" and the facade reads it on later calls. Each test has its own fixture and so its own
 * engine, but rows of a table share one, so a row has to set its own inputs again.
 */
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "game/ads/AddIds.h"
#include "game/ads/Adds.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/DeviceTypeChecker.h"
#include "tests/game/ads/AdTestSupport.h"

namespace pd {
namespace {

using testing::AdWorld;

class AddsStartup : public AdWorld {};

TEST_F(AddsStartup, FlagsFollowTheBuildSwitchesAtEveryLaunch) {
    struct Case {
        bool smart, top, family, amazon;
        int banner, isFamily, amazonAds, disapleit;
    };
    // "disapleit" is expected to be 1 exactly where "banner" is not 0. The first row has both
    // banner switches on and expects 1, not the 2 that the top switch gives alone in the second
    // row. The fourth has family and Amazon on and expects "IsFamily" 0 with "AmazonAds" 1.
    const Case cases[] = {
        {true, true, false, false, 1, 0, 0, 1},   // smart wins over top
        {false, true, false, false, 2, 0, 0, 1},
        {false, false, true, false, 0, 1, 0, 0},
        {false, false, true, true, 0, 0, 1, 0},   // never family on Amazon
        {true, false, false, true, 1, 0, 1, 1},
    };
    for (const Case& c : cases) {
        // What an earlier launch left behind must not matter.
        for (const char* key : {"Hbanner", "2ads", "refresh", "AmazonAds", "IsFamily", "banner", "AppIsOpen"}) setFlag(key, 7);
        engine.beginBuild();  // as a scene builds it: fields first, then it goes live
        GameObject& object = engine.createObject("Adds");
        Adds& adds = object.addComponent<Adds>();
        adds.SmartBanner = c.smart;
        adds.TopBanner = c.top;
        adds.IsFamily = c.family;
        adds.IsAmazon = c.amazon;
        engine.endBuild();  // the object goes live: its flags are written before any frame
        SCOPED_TRACE(::testing::Message() << c.smart << c.top << c.family << c.amazon);
        EXPECT_EQ(flag("banner"), c.banner);
        EXPECT_EQ(flag("IsFamily"), c.isFamily);
        EXPECT_EQ(flag("AmazonAds"), c.amazonAds);
        EXPECT_EQ(flag("disapleit"), c.disapleit);
        EXPECT_EQ(flag("Hbanner"), 0);
        EXPECT_EQ(flag("2ads"), 0);
        EXPECT_EQ(flag("refresh"), 0);
        EXPECT_EQ(flag("AppIsOpen"), 0) << "a run killed inside the window keeps no hold on app-open ads";
        EXPECT_EQ(flag("Show_Ads"), 1);
        // Later rows reuse the name "Adds", so this row's object is destroyed and a frame is run
        // before the next one is built.
        engine.destroy(object);
        frames(1);
    }
}

TEST_F(AddsStartup, StartKeepsItAliveAwakeAndMakesTheReminderHolder) {
    int built = 0;
    // The template is registered before the component exists and only counts, so the test sees a
    // build at whichever step it happens, and would see a second one.
    engine.templates().add("Notification", [&](GameObject&) { ++built; });
    // Any value other than -1 will do here: it makes the later check prove that the component
    // wrote the setting.
    engine.platform().sleepTimeout = 30;
    GameObject& object = engine.createObject("Adds");
    object.addComponent<Adds>();
    frames(1);
    EXPECT_EQ(object.scene(), &engine.scenes().persistentScene());
    EXPECT_EQ(engine.platform().sleepTimeout, -1);
    EXPECT_EQ(built, 1);
}

class Facade : public AdWorld {};

TEST_F(Facade, AmazonBuildShowsNoInterstitialOrRewardedAd) {
    AdmobScript& d = driver();
    // Half a second is 30 frames against a load latency of 0.1 seconds, so the start-up loads are
    // done and an absent ad cannot be blamed on loading.
    run(0.5);
    // A reload puts a new object in the driver's field, so comparing with these saved handles
    // later shows whether one was started.
    auto interstitial = d.interstitialAd;
    auto rewarded = d.rewardedAd;
    ASSERT_TRUE(interstitial && interstitial->isLoaded());
    setFlag("AmazonAds", 1);
    AddsCalling::Show_Ads();
    AddsCalling::Show_Rewarded_Ads();
    AddsCalling::Amazon_Show_Ads();
    frames(2);
    EXPECT_FALSE(network().onScreenKind());
    EXPECT_EQ(d.interstitialAd, interstitial) << "nothing reloaded either";
    EXPECT_EQ(d.rewardedAd, rewarded);
    EXPECT_EQ(flag("AppIsOpen"), 0);

    // The same driver and the same loaded ad are used again with the flag cleared. Show_Ads now
    // succeeds, which shows that the flag alone held it back before.
    setFlag("AmazonAds", 0);
    AddsCalling::Amazon_Show_Ads();
    EXPECT_FALSE(network().onScreenKind()) << "never shows anything";
    AddsCalling::Show_Ads();
    EXPECT_EQ(network().onScreenKind(), ads::FullScreenKind::Interstitial);
}

// The driver() helper is not called, so AdmobScript::instance stays empty and each request has to
// cope with that. The frames give any postponed work a chance to show itself.
TEST_F(Facade, DriverBoundRequestsWaitQuietlyForADriver) {
    AddsCalling::Show_Ads();
    AddsCalling::Show_Rewarded_Ads();
    AddsCalling::Top_Banner();
    AddsCalling::Pannels_Banner();
    frames(2);
    EXPECT_FALSE(AdmobScript::instance);
    EXPECT_FALSE(network().onScreenKind());
    EXPECT_EQ(network().visibleBannerCount(), 0u);
}

TEST_F(Facade, StorePagesFollowTheStoreVariant) {
    engine.platform().packageIdentifier = "org.example.runtime";
    struct Case { int amazonAds; std::string rating, moreGames; };
    const std::string play = "https://play.google.com/store/apps/details?id=org.example.runtime";
    const std::string amazon = "amzn://apps/android?p=org.example.runtime";
    // The value 2 tells apart how the two calls read the flag. Both give the Play page for it,
    // while More_Games at 0 gives the AddIds constant instead.
    const Case cases[] = {
        {0, play, AddIds::MoreGamesURL},
        {1, amazon, amazon},
        {2, play, play},  // a hand-edited 2: the rating page is Google Play, more games takes the Amazon path
    };
    for (const Case& c : cases) {
        setFlag("AmazonAds", c.amazonAds);
        AddsCalling::Show_Rating();
        // Calling back() on an empty list is undefined, so a first request that opened nothing has
        // to stop the test here.
        ASSERT_FALSE(engine.platform().openedURLs().empty());
        EXPECT_EQ(engine.platform().openedURLs().back(), c.rating) << c.amazonAds;
        AddsCalling::More_Games();
        EXPECT_EQ(engine.platform().openedURLs().back(), c.moreGames) << c.amazonAds;
    }
}

TEST_F(Facade, DeviceClassFromShapeAndSize) {
    struct Case { float width, height, dpi; ENUM_Device_Type type; };
    // The size is the pixel diagonal divided by the dpi: 1280 by 800 has a diagonal of about 1509
    // pixels, which is 6.3 inches at 240 dpi and 6.6 at 228, so these two rows enclose the size
    // limit. The portrait row needs the ratio taken as longer side over shorter. The last two rows
    // have no usable size or ratio and must still give an answer.
    const Case cases[] = {
        {2000, 1000, 100, ENUM_Device_Type::Phone},    // 2:1 is a phone whatever its 22 inches
        {1000, 2000, 100, ENUM_Device_Type::Phone},
        {1920, 1200, 323.4f, ENUM_Device_Type::Tablet},  // 7 inches at 16:10
        {1280, 720, 320, ENUM_Device_Type::Phone},     // 4.6 inches
        {1280, 800, 240, ENUM_Device_Type::Phone},     // 6.3 inches at 16:10
        {1280, 800, 228, ENUM_Device_Type::Tablet},    // 6.6 inches at 16:10
        {1280, 720, 0, ENUM_Device_Type::Phone},       // no dpi reported: the safe guess
        {0, 0, 160, ENUM_Device_Type::Phone},
    };
    for (const Case& c : cases) {
        engine.platform().screenSize = {c.width, c.height};
        engine.platform().dpi = c.dpi;
        EXPECT_EQ(DeviceTypeChecker::GetDeviceType(), c.type) << c.width << "x" << c.height << " at " << c.dpi;
    }
    engine.platform().screenSize = {1920, 1200};
    engine.platform().dpi = 323.4f;
    EXPECT_NEAR(DeviceTypeChecker::DeviceDiagonalSizeInInches(), 7.0f, 0.01f);
}

}  // namespace
}  // namespace pd
