/*
 * Drives the test ad network through a real engine and checks what a game would see of it:
 * loading, showing, rewards, banners and the client-wide settings. Time moves only by stepping the
 * engine, so latencies and reward times are counted in frames of 1/60 second instead of being
 * waited for. Calls such as show and closeOnScreen change the page at once, while the matching
 * events come from the network's worker; the tests therefore run at least one more frame before
 * reading what the handlers recorded.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/ads/AppOpenAd.h"
#include "engine/services/ads/BannerView.h"
#include "engine/services/ads/InterstitialAd.h"
#include "engine/services/ads/MobileAds.h"
#include "engine/services/ads/RewardedAd.h"
#include "engine/services/ads/RewardedInterstitialAd.h"
#include "engine/services/ads/TestAdNetwork.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace pd::ads {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The tests turn seconds into frames: a latency of 0.5 is 30 frames, a reward time of 2 is 120.
void frames(Engine& engine, int count) {
    for (int i = 0; i < count; ++i) engine.step(kFrame);
}

// Events arrive on the worker; the test reads what they recorded after the
// frame that delivered them, so plain atomics are enough.
struct Seen {
    std::atomic<int> loaded{0}, failed{0}, opened{0}, closed{0}, rewarded{0}, failedToShow{0}, impressions{0};
    // Starts true and is cleared by a load event heard on the main thread, so it means something
    // only once loaded has gone up.
    std::atomic<bool> offMainThread{true};
    std::string lastError;  // written on the worker before the frame's hand-over ends
};

// Builds a rewarded ad whose handlers count into seen. They hold references to seen and engine, so
// both must stay alive for as long as the ad can still raise events.
std::shared_ptr<RewardedAd> rewarded(const std::string& unit, Seen& seen, Engine& engine) {
    auto ad = std::make_shared<RewardedAd>(unit);
    ad->onAdLoaded.add([&] {
        ++seen.loaded;
        if (engine.isMainThread()) seen.offMainThread = false;
    });
    ad->onAdFailedToLoad.add([&](const AdError& e) {
        seen.lastError = e.message;
        ++seen.failed;
    });
    ad->onAdOpening.add([&] { ++seen.opened; });
    ad->onAdClosed.add([&] { ++seen.closed; });
    ad->onAdFailedToShow.add([&](const AdError& e) {
        seen.lastError = e.message;
        ++seen.failedToShow;
    });
    ad->onUserEarnedReward.add([&](const Reward&) { ++seen.rewarded; });
    ad->onAdDidRecordImpression.add([&] { ++seen.impressions; });
    return ad;
}

TEST(TestAdNetwork, FillsAfterTheUnitsLatencyOnTheWorkerThread) {
    Engine engine;
    engine.settings().set("ads.network.latency", "0.5");
    // A unit's own key takes precedence over the network-wide latency, so this unit answers after
    // 60 frames instead of 30.
    engine.settings().set("ads.network.units.slow.latency", "1");
    Seen fast, slow;
    auto a = rewarded("fast", fast, engine);
    auto b = rewarded("slow", slow, engine);
    a->loadAd({});
    b->loadAd({});
    // 29 frames are about 0.483 seconds, just short of the 0.5 needed; the next frame reaches it.
    frames(engine, 29);
    EXPECT_EQ(fast.loaded, 0);
    EXPECT_FALSE(a->isLoaded());
    frames(engine, 1);
    EXPECT_EQ(fast.loaded, 1);
    EXPECT_TRUE(a->isLoaded());
    EXPECT_TRUE(fast.offMainThread) << "events come from the network's worker";
    EXPECT_EQ(slow.loaded, 0);
    frames(engine, 30);
    EXPECT_EQ(slow.loaded, 1);
}

TEST(TestAdNetwork, FillIsPerUnitAndAnEmptyUnitAlwaysFails) {
    Engine engine;
    engine.settings().set("ads.network.latency", "0");
    engine.settings().set("ads.network.units.dry.fill", "false");
    struct Case { std::string unit; bool overrideFill; bool fills; };
    for (const Case& c : {Case{"wet", false, true}, Case{"dry", false, false}, Case{"", false, false},
                          Case{"", true, false}}) {
        // An empty unit fails even when fill is forced on. This case has to stay last, because the
        // override remains set on the network and would make the dry unit fill too.
        if (c.overrideFill) TestAdNetwork::current()->setFillOverride(true);
        Seen seen;
        auto ad = rewarded(c.unit, seen, engine);
        ad->loadAd({});
        frames(engine, 1);
        EXPECT_EQ(seen.loaded, c.fills ? 1 : 0) << "unit '" << c.unit << "'";
        EXPECT_EQ(seen.failed, c.fills ? 0 : 1) << "unit '" << c.unit << "'";
        if (c.unit.empty()) {
            EXPECT_NE(seen.lastError.find("empty"), std::string::npos);
        }
    }
}

TEST(TestAdNetwork, FillIsDecidedWhenTheAnswerIsDue) {
    Engine engine;
    engine.settings().set("ads.network.latency", "0.5");
    Seen seen;
    auto ad = rewarded("unit", seen, engine);
    ad->loadAd({});
    // Ten frames are about 0.17 of the 0.5 seconds, so the request is still waiting when the
    // override changes. Its failure shows that fill is read when the answer falls due, not when
    // loadAd is called.
    frames(engine, 10);
    TestAdNetwork::current()->setFillOverride(false);
    frames(engine, 30);
    EXPECT_EQ(seen.failed, 1);
    EXPECT_EQ(seen.lastError, "No fill.");
}

TEST(TestAdNetwork, AFullScreenAdIsATestAdPageUntilClosed) {
    Engine engine;
    engine.settings().set("ads.network.latency", "0");
    engine.settings().set("ads.network.rewardSeconds", "2");
    Seen seen;
    auto ad = rewarded("unit", seen, engine);
    ad->loadAd({});
    frames(engine, 1);
    ad->show();
    TestAdNetwork& network = *TestAdNetwork::current();
    ASSERT_EQ(network.onScreenKind(), FullScreenKind::Rewarded);
    GameObject* page = network.onScreenPage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->scene(), &engine.scenes().persistentScene());
    EXPECT_EQ(page->findChild("Title")->getComponent<Text>()->text, "Test Ad");
    frames(engine, 1);
    EXPECT_EQ(seen.opened, 1);
    EXPECT_EQ(seen.impressions, 1);

    // The page has now been up for 61 frames, about 1.02 of the 2 seconds needed; 60 more make 121
    // frames, about 2.02 seconds, and the reward is due.
    frames(engine, 60);
    EXPECT_EQ(seen.rewarded, 0) << "the reward needs the set time on screen";
    frames(engine, 60);
    EXPECT_EQ(seen.rewarded, 1);

    // Pressing Close destroys the page within the call, so page must not be used afterwards; the
    // Ref shows that it is gone.
    Ref<GameObject> pageRef = page;
    ASSERT_TRUE(page->findChild("Close")->getComponent<Button>()->press());
    EXPECT_FALSE(pageRef);
    EXPECT_FALSE(network.onScreenKind());
    frames(engine, 1);
    EXPECT_EQ(seen.closed, 1);
    EXPECT_EQ(seen.rewarded, 1);
}

TEST(TestAdNetwork, ClosedEarlyEarnsNothingAndARewardCanBeForced) {
    Engine engine;
    engine.settings().set("ads.network.latency", "0");
    engine.settings().set("ads.network.rewardSeconds", "5");
    Seen early, forced;
    auto a = rewarded("unit", early, engine);
    auto b = rewarded("unit", forced, engine);
    a->loadAd({});
    b->loadAd({});
    frames(engine, 1);
    TestAdNetwork& network = *TestAdNetwork::current();

    a->show();
    frames(engine, 60);
    EXPECT_TRUE(network.closeOnScreen());
    // 300 frames are the full 5 seconds of the reward time, so a timer still running for the
    // closed page would show up here.
    frames(engine, 300);
    EXPECT_EQ(early.rewarded, 0);
    EXPECT_EQ(early.closed, 1);

    b->show();
    // The forced reward comes long before the 5 seconds are up. The 300 frames that follow pass
    // that mark with the ad still on screen, which proves the timer does not pay a second time.
    EXPECT_TRUE(network.rewardOnScreen());
    frames(engine, 1);
    EXPECT_EQ(forced.rewarded, 1);
    frames(engine, 300);
    EXPECT_EQ(forced.rewarded, 1) << "one reward per show";
}

TEST(TestAdNetwork, ShowingWhatCannotShowFails) {
    Engine engine;
    engine.settings().set("ads.network.latency", "1");
    Seen loading, second;
    auto notYet = rewarded("unit", loading, engine);
    notYet->loadAd({});
    // Shown before its one-second latency has passed, so the show fails, but the load itself goes
    // on and the same ad can be shown later.
    notYet->show();
    frames(engine, 1);
    EXPECT_EQ(loading.failedToShow, 1);
    EXPECT_EQ(loading.lastError, "The ad has not loaded.");

    frames(engine, 60);
    auto other = rewarded("unit", second, engine);
    other->loadAd({});
    // The second ad has to be loaded by now, or its show would fail for not being ready instead of
    // for the occupied screen.
    frames(engine, 60);
    notYet->show();
    other->show();
    frames(engine, 1);
    EXPECT_EQ(second.failedToShow, 1);
    EXPECT_EQ(second.lastError, "Another full-screen ad is on screen.");
    EXPECT_EQ(TestAdNetwork::current()->onScreenKind(), FullScreenKind::Rewarded);
}

TEST(TestAdNetwork, TheShownAdOutlivesTheGamesHandle) {
    Engine engine;
    engine.settings().set("ads.network.latency", "0");
    std::atomic<int> closed{0};
    auto ad = std::make_shared<InterstitialAd>("unit");
    ad->onAdClosed.add([&] { ++closed; });
    ad->loadAd({});
    frames(engine, 1);
    ad->show();
    // Drops the test's only handle while the ad is on screen. The close event can still arrive
    // only if something else keeps the ad alive until then.
    ad.reset();  // the game loads the next one at once
    frames(engine, 2);
    ASSERT_TRUE(TestAdNetwork::current()->closeOnScreen());
    frames(engine, 1);
    EXPECT_EQ(closed, 1);
}

TEST(TestAdNetwork, LoadCompletionsHandOverTheAdOrTheError) {
    Engine engine;
    engine.settings().set("ads.network.latency", "0");
    std::shared_ptr<AppOpenAd> appOpen;
    std::shared_ptr<RewardedInterstitialAd> missing;
    std::atomic<int> answers{0};
    std::string error;
    AppOpenAd::load("unit", ScreenOrientation::LandscapeLeft, {}, [&](std::shared_ptr<AppOpenAd> ad, const AdError*) {
        // Moving the ad into the outer variable keeps it alive after the completion returns. The
        // count goes up last, so once it reads 2 both results have been stored.
        appOpen = std::move(ad);
        ++answers;
    });
    RewardedInterstitialAd::load("", {}, [&](std::shared_ptr<RewardedInterstitialAd> ad, const AdError* e) {
        missing = std::move(ad);
        // The error pointer is null when the load succeeded, so it is checked before the message
        // is copied out.
        if (e) error = e->message;
        ++answers;
    });
    frames(engine, 1);
    ASSERT_EQ(answers, 2);
    ASSERT_TRUE(appOpen);
    EXPECT_TRUE(appOpen->isLoaded());
    EXPECT_EQ(appOpen->orientation(), ScreenOrientation::LandscapeLeft);
    EXPECT_FALSE(missing);
    EXPECT_FALSE(error.empty());

    std::atomic<int> presented{0}, dismissed{0};
    std::atomic<std::int64_t> paid{0};
    appOpen->onAdDidPresentFullScreenContent.add([&] { ++presented; });
    appOpen->onAdDidDismissFullScreenContent.add([&] { ++dismissed; });
    appOpen->onPaidEvent.add([&](const AdValue& v) { paid = v.valueMicros; });
    appOpen->show();
    appOpen->show();  // asked again while it shows: it stays, nothing fails
    frames(engine, 1);
    // A count of one also covers the second show call, which must not raise the event again.
    EXPECT_EQ(presented, 1);
    EXPECT_GT(paid, 0);
    TestAdNetwork::current()->closeOnScreen();
    frames(engine, 1);
    EXPECT_EQ(dismissed, 1);
}

TEST(TestAdNetwork, BannersShowFromTheirLoadUntilHidden) {
    Engine engine;
    engine.settings().set("ads.network.latency", "0.1");
    auto banner = std::make_shared<BannerView>("unit", AdSize::banner(), AdPosition::Top);
    std::atomic<int> loaded{0};
    banner->onBannerAdLoaded.add([&] { ++loaded; });
    banner->loadAd({});
    TestAdNetwork& network = *TestAdNetwork::current();
    // Three frames are 0.05 of the 0.1 seconds of latency, so nothing is visible yet; five more
    // pass the mark at frame 6. No show call is needed, as the finished load puts the banner up.
    frames(engine, 3);
    EXPECT_EQ(network.visibleBannerCount(), 0u);
    EXPECT_EQ(engine.scenes().persistentScene().findRoot("Test Banner"), nullptr);
    frames(engine, 5);
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(network.visibleBannerCount(), 1u);
    EXPECT_NE(engine.scenes().persistentScene().findRoot("Test Banner"), nullptr);
    banner->hide();
    frames(engine, 1);
    EXPECT_EQ(network.visibleBannerCount(), 0u);
    EXPECT_EQ(engine.scenes().persistentScene().findRoot("Test Banner"), nullptr);

    auto failing = std::make_shared<BannerView>("", AdSize::mediumRectangle(), AdPosition::BottomLeft);
    std::atomic<int> failed{0};
    failing->onBannerAdLoadFailed.add([&](const AdError&) { ++failed; });
    failing->loadAd({});
    // Ten frames are well past the latency, so the failure has been delivered and the banner still
    // must not count as visible.
    frames(engine, 10);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(failing->isVisible());
}

TEST(TestAdNetwork, ClientStateBelongsToOneRun) {
    {
        // The block ends the first engine before the next one is created. MobileAds is used
        // through static calls, so this is what shows that its state does not carry over from one
        // engine to another.
        Engine engine;
        MobileAds::setRequestConfiguration({{"SIMULATOR"}, ChildDirectedTag::True});
        std::atomic<int> ready{0};
        MobileAds::initialize([&](const InitializationStatus& s) { ready += s.ready ? 1 : 0; });
        frames(engine, 1);
        EXPECT_EQ(ready, 1);
        EXPECT_EQ(MobileAds::requestConfiguration().tagForChildDirectedTreatment, ChildDirectedTag::True);
        std::atomic<int> closed{0};
        // A null error means the inspector was closed normally, and only that case is counted.
        MobileAds::openAdInspector([&](const AdError* e) { closed += e ? 0 : 1; });
        ASSERT_NE(engine.scenes().persistentScene().findRoot("Ad Inspector"), nullptr);
        TestAdNetwork::current()->closeOnScreen();
        frames(engine, 1);
        EXPECT_EQ(closed, 1);
    }
    Engine next;
    EXPECT_FALSE(MobileAds::initialized());
    EXPECT_EQ(MobileAds::requestConfiguration().tagForChildDirectedTreatment, ChildDirectedTag::Unspecified);
}

TEST(TestAdNetwork, PostsFromTheWorkerReachTheMainThreadNextFrame) {
    Engine engine;
    engine.settings().set("ads.network.latency", "0");
    std::thread::id ranOn;
    // Stays at -1 until the posted function has run, which tells "not yet" apart from a real frame
    // number.
    int frameSeen = -1;
    auto ad = std::make_shared<InterstitialAd>("unit");
    ad->onAdLoaded.add([&] {
        MobileAdsEventExecutor::executeInUpdate([&] {
            ranOn = std::this_thread::get_id();
            frameSeen = static_cast<int>(engine.time().frameCount());
        });
    });
    ad->loadAd({});
    // The ad loads in the first frame, and its handler only queues the function from the worker.
    // The queue is emptied in the second frame, on the thread that steps the engine, hence frame
    // count 2.
    frames(engine, 1);
    EXPECT_EQ(frameSeen, -1);
    frames(engine, 1);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(frameSeen, 2);
}

}  // namespace
}  // namespace pd::ads
