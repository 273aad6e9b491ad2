// The test network raises every ad event on its worker thread while the
// frames run. Whatever the driver then does to the scene, the store, the log
// or its own fields must happen on the main thread; the components below sit
// where the driver's handlers reach and note the thread they were called on.
// Run under the sanitizer builds (ThreadSanitizer: see the ads-tsan build),
// this test also catches any unsynchronised access the notes cannot see.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <memory>

#include "game/ads/AddIds.h"
#include "game/ads/AddsCalling.h"
#include "tests/game/ads/AdTestSupport.h"

namespace pd {
namespace {

struct ThreadNotes {
    std::atomic<int> onMain{0};
    std::atomic<int> offMain{0};
    void note() { (Engine::current().isMainThread() ? onMain : offMain)++; }
};

// Switched on and off by the driver's banner failure handlers.
class Watched : public Component {
public:
    // Shared: the engine's teardown still calls onDisable after the test body.
    explicit Watched(std::shared_ptr<ThreadNotes> notes) : notes_(std::move(notes)) {}
    void onEnable() override { notes_->note(); }
    void onDisable() override { notes_->note(); }
    void Hooked() { notes_->note(); }

private:
    std::shared_ptr<ThreadNotes> notes_;
};

class AdThreading : public testing::AdWorld {};

TEST_F(AdThreading, EventsFromTheWorkerReachTheGameOnlyOnTheMainThread) {
    engine.settings().set("ads.network.latency", "0");
    engine.settings().set("ads.network.rewardSeconds", "0.05");
    noFill(AddIds::AdmobBannerId);
    noFill(AddIds::AdmobNativeBannerId);
    auto shared = std::make_shared<ThreadNotes>();
    ThreadNotes& notes = *shared;
    GameObject& ban = inHouseBanner();
    ban.child(0)->addComponent<Watched>(shared);
    GameObject& two = inHousePanels();
    two.child(2)->addComponent<Watched>(shared);
    AdmobScript& d = driver();
    Watched& hookTarget = engine.createObject("HookTarget").addComponent<Watched>(shared);
    for (SceneEvent* hook : {&d.OnAdLoadedEvent, &d.OnAdFailedToLoadEvent, &d.OnAdOpeningEvent,
                             &d.OnAdFailedToShowEvent, &d.OnUserEarnedRewardEvent, &d.OnAdClosedEvent})
        hook->add(hookTarget, &Watched::Hooked);
    setFlag("banner", 1);
    setFlag("PBFO", 1);

    std::size_t mark = logMark();
    for (int round = 0; round < 300; ++round) {
        switch (round % 6) {
            case 0: AddsCalling::Show_Ads(); break;
            case 1: AddsCalling::Show_Rewarded_Ads(); break;
            case 2: AddsCalling::Top_Banner(); break;
            case 3: AddsCalling::Pannels_Banner(); break;
            case 4: network().closeOnScreen(); break;
            case 5:
                if (round % 60 == 59) {  // out of the two-second window: the app-open ad's turn
                    network().closeOnScreen();
                    run(2.1);
                }
                engine.applicationPause(true);
                engine.applicationPause(false);
                break;
        }
        frames(1 + round % 3);
    }
    network().closeOnScreen();
    frames(5);

    EXPECT_EQ(notes.offMain, 0);
    EXPECT_GT(notes.onMain, 300) << "the handlers did run";
    EXPECT_GT(logCount("Displayed app open ad", mark), 0);
    EXPECT_GT(logCount("Received paid event.", mark), 0);
}

// With a unit to load from, the rewarded interstitial goes its whole way:
// loaded, stored, shown as the last fallback, dismissed. Its events come from
// the worker; the driver's field changes only inside a frame, never while the
// worker runs between frames, and the driver's own check never reports a step
// off the main thread (the sanitizer builds check the same accesses).
TEST_F(AdThreading, TheRewardedInterstitialIsStoredAndForgottenOnlyInAFrame) {
    engine.settings().set("ads.rewardedInterstitialUnit", "pd-test/rewarded-interstitial");
    engine.settings().set("ads.network.latency", "0");
    const std::size_t mark = logMark();
    AdmobScript& d = driver();
    int changedBetweenFrames = 0;
    auto watchedFrames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            auto before = d.rewardedInterstitialAd;
            std::this_thread::sleep_for(std::chrono::milliseconds(3));  // the worker's turn
            if (d.rewardedInterstitialAd != before) ++changedBetweenFrames;
            frames(1);
        }
    };
    watchedFrames(20);
    ASSERT_TRUE(d.rewardedInterstitialAd) << "a unit that fills loads";

    // No rewarded ad: the rewarded interstitial is the last fallback.
    d.rewardedAd.reset();
    auto shown = d.rewardedInterstitialAd;
    AddsCalling::Show_Rewarded_Ads();
    EXPECT_EQ(network().onScreenKind(), ads::FullScreenKind::RewardedInterstitial);
    EXPECT_EQ(flag("AppIsOpen"), 1);
    watchedFrames(20);
    ASSERT_TRUE(d.rewardedInterstitialAd);
    EXPECT_NE(d.rewardedInterstitialAd, shown) << "the load started at the show is stored";

    // Closed before its reward: the dismissal forgets the stored ad, and
    // nothing reloads until the next show.
    ASSERT_TRUE(network().closeOnScreen());
    watchedFrames(20);
    EXPECT_FALSE(d.rewardedInterstitialAd);
    EXPECT_EQ(changedBetweenFrames, 0) << "the field changed while no frame ran";
    EXPECT_EQ(logCount("ran off the main thread", mark), 0);
}

}  // namespace
}  // namespace pd
