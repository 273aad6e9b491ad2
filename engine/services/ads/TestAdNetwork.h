#pragma once
// Our own ad network, behind the mobile-ads client. Loads fill or fail per
// ad unit after a latency read from the settings ("ads.network.*") or set by
// a scenario; every event reaches the client from one worker thread, as a
// phone's ad service would deliver it, so the game's main-thread rules are
// exercised for real. A full-screen ad on screen is a "Test Ad" page of
// ordinary interface objects with a close button; a rewarded one earns its
// reward after a set time.
//
// Timing runs on the engine's unscaled clock, not the wall clock: each frame
// the network hands the events that have fallen due to its worker and waits
// (boundedly) until they are out, so a run of frames always sees the same
// events in the same frames, however fast the frames go.
//
// Everything here except the worker's deliveries runs on the main thread.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/services/ads/AdTypes.h"

namespace pd {
class Engine;
}  // namespace pd

namespace pd::ads {

class BannerView;
class FullScreenAd;

class TestAdNetwork {
public:
    // The network of the running engine, made on first use and gone with the
    // engine; null when no engine runs. Main thread only.
    static TestAdNetwork* current();
    // Work for the main thread's next frame, from any thread: the worker
    // posts to the engine it delivers for.
    static void postToMainThread(std::function<void()> work);

    explicit TestAdNetwork(Engine& engine);
    ~TestAdNetwork();
    TestAdNetwork(const TestAdNetwork&) = delete;
    TestAdNetwork& operator=(const TestAdNetwork&) = delete;

    // --- How the network behaves. Scenario overrides win over the settings. ---
    void setFillOverride(std::optional<bool> fill) { fillOverride_ = fill; }
    void setFillOverride(const std::string& unitId, bool fill) { unitFillOverrides_[unitId] = fill; }
    void setLatencyOverride(std::optional<double> seconds) { latencyOverride_ = seconds; }
    bool fills(const std::string& unitId) const;
    double latency(const std::string& unitId) const;
    double rewardSeconds() const;

    // --- For the client's ad objects. ---
    // After the unit's latency, runs `deliver` on the worker with whether the
    // unit filled and, when it did not, why.
    void requestFill(const std::string& unitId, std::function<void(bool filled, const AdError& error)> deliver);
    // Runs `call` on the worker once `seconds` have passed (0: this frame).
    void deliverAfter(double seconds, std::function<void()> call);

    // Puts the ad on screen, or says why not.
    bool present(const std::shared_ptr<FullScreenAd>& ad, AdError& whyNot);
    // The page's close button; false when no ad is on screen.
    bool closeOnScreen();
    // Earns the on-screen ad's reward now; false when none can be earned.
    bool rewardOnScreen();
    std::optional<FullScreenKind> onScreenKind() const;
    GameObject* onScreenPage() const { return page_.get(); }

    void trackBanner(const std::shared_ptr<BannerView>& banner);
    std::size_t visibleBannerCount() const;

    // The client's global state, per run.
    RequestConfiguration requestConfiguration;
    bool pauseOnBackground = false;
    bool initialized = false;
    void openInspector(std::function<void(const AdError*)> closed);

    // Once a frame, from the host component.
    void tick();

private:
    struct Pending {
        double due;
        std::uint64_t sequence;
        std::string unitId;
        std::function<void(bool, const AdError&)> fill;  // a load's answer
        std::function<void()> call;                      // anything else
    };
    using Batch = std::vector<std::function<void()>>;

    void schedule(double seconds, std::string unitId, std::function<void(bool, const AdError&)> fill,
                  std::function<void()> call);
    void workerLoop();
    void handOver(Batch batch);
    void syncBannerVisuals();
    void closePage();

    Engine& engine_;
    std::optional<bool> fillOverride_;
    std::map<std::string, bool> unitFillOverrides_;
    std::optional<double> latencyOverride_;
    std::vector<Pending> pending_;
    std::uint64_t nextSequence_ = 0;

    std::shared_ptr<FullScreenAd> onScreen_;
    Ref<GameObject> page_;
    std::function<void(const AdError*)> inspectorClosed_;
    struct TrackedBanner {
        std::weak_ptr<BannerView> view;
        Ref<GameObject> visual;
    };
    std::vector<TrackedBanner> banners_;

    // Shared with the worker.
    std::mutex mutex_;
    std::condition_variable workReady_;
    std::condition_variable workDone_;
    std::deque<Batch> batches_;
    std::uint64_t batchesHanded_ = 0;
    std::uint64_t batchesDone_ = 0;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace pd::ads
