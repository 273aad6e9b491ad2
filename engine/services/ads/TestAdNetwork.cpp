/*
 * Plays the part of an ad service: it answers loads, shows full-screen pages, raises their events
 * and draws banner boxes. Requests from the main thread join a pending list with a due time; tick
 * takes out what has fallen due, puts it in order, settles each fill and hands the lot over as one
 * batch. The worker runs that batch while tick waits for it up to a limit, or tick runs it in
 * place when there are no threads. The mutex guards the batch queue, its counters and the stop
 * flag; the pending list, the page and the banner list stay with the main thread.
 */
#include "engine/services/ads/TestAdNetwork.h"

#include <map>

#include <algorithm>
#include <chrono>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/services/ads/BannerView.h"
#include "engine/services/ads/FullScreenAd.h"
#include "engine/services/ads/TestAdPages.h"

namespace pd::ads {

namespace {

// The engine whose events the worker is raising right now; null on every
// other thread. It lets listeners on the worker post back to the main thread
// without touching the engine's unsynchronised globals.
thread_local Engine* tDeliveringFor = nullptr;

// Without threads the worker's deliveries run in place, still marked as the
// worker's, so listeners follow the same post-to-the-main-thread rules.
constexpr bool kWorkerThread = kHasThreads;

// Seconds, used where the settings give no value: a load asked for at 2.0 is answered at 2.5.
constexpr double kDefaultLatency = 0.5;
constexpr double kDefaultRewardSeconds = 5.0;
constexpr double kDefaultDeliveryTimeout = 1.0;

// Owns the engine's network: it lives in the persistent scene, so it goes
// with the engine, and its update is the network's frame.
class AdNetworkHost : public Component {
public:
    explicit AdNetworkHost(Engine& engine) : network(engine) {}
    void update() override { network.tick(); }
    TestAdNetwork network;
};

Ref<AdNetworkHost> gHost;

}  // namespace

// The delivery mark is tested first, so the worker gets null without reading the engine's globals.
// In-place deliveries carry the same mark and get null too.
TestAdNetwork* TestAdNetwork::current() {
    if (tDeliveringFor) return nullptr;
    Engine* engine = Engine::currentOrNull();
    if (!engine || !engine->isMainThread()) return nullptr;
    // A live handle is not enough: the host must also sit in this engine's persistent scene, or a
    // new one is made.
    if (gHost && gHost->gameObject().scene() == &engine->scenes().persistentScene()) return &gHost->network;
    GameObject& object = engine->scenes().persistentScene().createRoot("MobileAds");
    gHost = &object.addComponent<AdNetworkHost>(*engine);
    return &gHost->network;
}

// With neither a delivering engine nor a current one, the work is dropped.
void TestAdNetwork::postToMainThread(std::function<void()> work) {
    if (Engine* engine = tDeliveringFor ? tDeliveringFor : Engine::currentOrNull())
        engine->postToMainThread(std::move(work));
}

// The thread starts in the body, when every member it uses has been built.
TestAdNetwork::TestAdNetwork(Engine& engine) : engine_(engine) {
    if (kWorkerThread) worker_ = std::thread([this] { workerLoop(); });
}

// The flag is set under the mutex so the worker cannot miss it between testing its condition and
// going to sleep. Joining here keeps the members alive until the worker has left them; a batch
// already running is finished first, while queued ones are dropped.
TestAdNetwork::~TestAdNetwork() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    workReady_.notify_all();
    if (worker_.joinable()) worker_.join();
}

// --- Behaviour. ---

bool TestAdNetwork::fills(const std::string& unitId) const {
    // The most specific answer wins: the unit's override, the general override, the unit's
    // setting, then the general setting. With the general override false and unit "a" overridden
    // to true, "a" fills and "b" does not.
    if (unitId.empty()) return false;
    if (auto unit = unitFillOverrides_.find(unitId); unit != unitFillOverrides_.end()) return unit->second;
    if (fillOverride_) return *fillOverride_;
    const Settings& s = engine_.settings();
    bool fill = s.getBool("ads.network.fill", true);
    return s.getBool("ads.network.units." + unitId + ".fill", fill);
}

double TestAdNetwork::latency(const std::string& unitId) const {
    double seconds = 0.0;
    if (latencyOverride_) {
        seconds = *latencyOverride_;
    } else {
        // The general latency serves as the default for the unit's own, so a unit without a
        // setting inherits it.
        const Settings& s = engine_.settings();
        seconds = s.getNumber("ads.network.latency", kDefaultLatency);
        seconds = s.getNumber("ads.network.units." + unitId + ".latency", seconds);
    }
    // The second test catches NaN, which is unequal to itself. Let through, it would count as due
    // at once and upset the ordering in tick.
    if (seconds < 0.0 || seconds != seconds) {
        Log::warningOnce("ads.network.latency.negative",
                         "Test ad network: a latency below zero for unit '" + unitId + "'; using 0.");
        return 0.0;
    }
    return seconds;
}

double TestAdNetwork::rewardSeconds() const {
    double seconds = engine_.settings().getNumber("ads.network.rewardSeconds", kDefaultRewardSeconds);
    if (seconds < 0.0 || seconds != seconds) {
        Log::warningOnce("ads.network.rewardSeconds", "Setting ads.network.rewardSeconds is below zero; using 0.");
        return 0.0;
    }
    return seconds;
}

// --- Scheduling. ---

void TestAdNetwork::schedule(double seconds, std::string unitId, std::function<void(bool, const AdError&)> fill,
                             std::function<void()> call) {
    // The due time is fixed here, so a later change of latency does not move a load already on its
    // way.
    double due = engine_.time().unscaledTime() + seconds;
    pending_.push_back({due, nextSequence_++, std::move(unitId), std::move(fill), std::move(call)});
}

void TestAdNetwork::requestFill(const std::string& unitId,
                                std::function<void(bool filled, const AdError& error)> deliver) {
    schedule(latency(unitId), unitId, std::move(deliver), nullptr);
}

void TestAdNetwork::deliverAfter(double seconds, std::function<void()> call) {
    // The null fill tells tick to run the call as it stands.
    schedule(seconds, {}, nullptr, std::move(call));
}

void TestAdNetwork::tick() {
    double now = engine_.time().unscaledTime();
    std::vector<Pending> due;
    // Entries still waiting keep their order at the front. The small margin absorbs rounding: 0.1
    // + 0.2 comes out just above 0.3, yet counts as due when the clock reads 0.3.
    auto split = std::stable_partition(pending_.begin(), pending_.end(),
                                       [now](const Pending& p) { return p.due > now + 1e-9; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(pending_.end()));
    pending_.erase(split, pending_.end());
    // Equal times fall back to the order of asking, so an ad shown and closed at the same clock
    // time still raises opened before closed.
    std::sort(due.begin(), due.end(), [](const Pending& a, const Pending& b) {
        return a.due != b.due ? a.due < b.due : a.sequence < b.sequence;
    });
    if (!due.empty()) {
        // Fills are settled on this thread because the overrides and settings are not under the
        // mutex; the worker receives a finished answer by value.
        Batch batch;
        for (Pending& p : due) {
            if (p.fill) {
                // Whether a unit fills is decided when its answer is due, so
                // a scenario's "ads fill" also reaches loads already on the way.
                bool filled = fills(p.unitId);
                AdError error;
                if (!filled)
                    error = p.unitId.empty() ? AdError{1, "Invalid request: the ad unit identifier is empty."}
                                             : AdError{3, "No fill."};
                batch.push_back([fill = std::move(p.fill), filled, error] { fill(filled, error); });
            } else {
                batch.push_back(std::move(p.call));
            }
        }
        handOver(std::move(batch));
    }
    // This follows the hand-over, so a banner that became visible during the batch can get its box
    // in the same frame.
    syncBannerVisuals();
}

void TestAdNetwork::handOver(Batch batch) {
    if (!kWorkerThread) {
        // For the length of the batch this thread counts as the worker: current() gives null and
        // posts go to this engine. The former mark is put back afterwards.
        Engine* before = tDeliveringFor;
        tDeliveringFor = &engine_;
        for (auto& call : batch) call();
        tDeliveringFor = before;
        return;
    }
    std::unique_lock lock(mutex_);
    batches_.push_back(std::move(batch));
    // The running count serves as this batch's ticket. The third batch waits for a done count of
    // 3, so it also waits for a second one that was late.
    std::uint64_t handed = ++batchesHanded_;
    workReady_.notify_one();
    double timeout = engine_.settings().getNumber("ads.network.deliveryTimeout", kDefaultDeliveryTimeout);
    // The limit is held to 0 to 10 seconds: a setting of 30 waits 10 at most. Waiting releases the
    // mutex, which the worker needs to take the batch, and a timeout leaves the batch to finish
    // later.
    auto limit = std::chrono::duration<double>(std::clamp(timeout, 0.0, 10.0));
    if (!workDone_.wait_for(lock, limit, [&] { return batchesDone_ >= handed; }))
        Log::warningOnce("ads.network.late",
                         "Test ad network: the worker did not deliver its events within the frame; they arrive late.");
}

void TestAdNetwork::workerLoop() {
    tDeliveringFor = &engine_;
    std::unique_lock lock(mutex_);
    for (;;) {
        workReady_.wait(lock, [&] { return stopping_ || !batches_.empty(); });
        // Stopping is tested before the queue, so shutdown does not wait for batches not yet
        // begun.
        if (stopping_) return;
        Batch batch = std::move(batches_.front());
        batches_.pop_front();
        // The calls run unlocked, so a slow listener does not hold the mutex against the main
        // thread.
        lock.unlock();
        for (auto& call : batch) call();
        // Whatever the calls captured is released before the batch counts as done, so the waiting
        // frame does not resume with those copies still held here.
        batch.clear();
        lock.lock();
        ++batchesDone_;
        workDone_.notify_all();
    }
}

// --- Full-screen ads. ---

bool TestAdNetwork::present(const std::shared_ptr<FullScreenAd>& ad, AdError& whyNot) {
    using State = FullScreenAd::State;
    if (onScreen_ == ad) return true;  // asked again while it shows: it simply stays
    // The page is tested as well because the inspector occupies the screen without setting
    // onScreen_.
    if (onScreen_ || page_) {
        whyNot = {5, "Another full-screen ad is on screen."};
        return false;
    }
    if (!ad->isLoaded()) {
        whyNot = {4, "The ad has not loaded."};
        return false;
    }
    // Leaving the loaded state at once means the same load cannot be shown twice.
    ad->state_ = State::OnScreen;
    ad->rewardEarned_ = false;
    onScreen_ = ad;
    // The kind as a term of the translation table, the unit id beneath it.
    static const std::map<FullScreenKind, const char*> kKindTerms{{FullScreenKind::Interstitial, "Interstitial ad"},
                                                                   {FullScreenKind::Rewarded, "Rewarded ad"},
                                                                   {FullScreenKind::RewardedInterstitial, "Rewarded interstitial ad"},
                                                                   {FullScreenKind::AppOpen, "App open ad"}};
    // The lookup throws for a kind missing from the table, so a new kind needs a term there.
    page_ = &buildFullScreenPage(engine_.scenes().persistentScene(), "Test Ad", "Test Ad", kKindTerms.at(ad->kind()),
                                 [this] { closeOnScreen(); }, ad->unitId());
    // Read here on the main thread and copied into the call. The default of 1500 millionths is
    // 0.0015 of the currency unit.
    AdValue value{engine_.settings().getString("ads.network.currency", "USD"),
                  static_cast<std::int64_t>(engine_.settings().getNumber("ads.network.paidValueMicros", 1500))};
    // One call raises all three, so no other event comes between them, and its shared pointer
    // keeps the ad alive until then.
    deliverAfter(0.0, [ad, value] {
        ad->raiseOpened();
        ad->onAdDidRecordImpression.raise();
        ad->onPaidEvent.raise(value);
    });
    if (ad->kind() == FullScreenKind::Rewarded || ad->kind() == FullScreenKind::RewardedInterstitial) {
        // A weak pointer keeps a waiting reward from prolonging the ad's life. At the default 5
        // seconds, closing after 3 earns nothing, because the ad is no longer on screen when the
        // call runs.
        std::weak_ptr<FullScreenAd> weak = ad;
        deliverAfter(rewardSeconds(), [weak] {
            auto shown = weak.lock();
            if (shown && shown->isOnScreen() && !shown->rewardEarned_.exchange(true))
                shown->raiseReward({"coins", 1.0});
        });
    }
    return true;
}

bool TestAdNetwork::closeOnScreen() {
    if (!onScreen_) {
        if (!page_) return false;
        closePage();  // the ad inspector
        return true;
    }
    // The local copy keeps the ad alive for its closed event after the screen has been given up.
    // The state changes at once, ahead of that event.
    std::shared_ptr<FullScreenAd> ad = std::move(onScreen_);
    onScreen_.reset();
    ad->state_ = FullScreenAd::State::Closed;
    closePage();
    deliverAfter(0.0, [ad] { ad->raiseClosed(); });
    return true;
}

bool TestAdNetwork::rewardOnScreen() {
    if (!onScreen_) return false;
    if (onScreen_->kind() != FullScreenKind::Rewarded && onScreen_->kind() != FullScreenKind::RewardedInterstitial)
        return false;
    std::shared_ptr<FullScreenAd> ad = onScreen_;
    // The exchange returns the old flag, so whichever comes first, this call or the timed one,
    // pays the reward and the other does nothing.
    deliverAfter(0.0, [ad] {
        if (ad->isOnScreen() && !ad->rewardEarned_.exchange(true)) ad->raiseReward({"coins", 1.0});
    });
    return true;
}

std::optional<FullScreenKind> TestAdNetwork::onScreenKind() const {
    if (!onScreen_) return std::nullopt;
    return onScreen_->kind();
}

void TestAdNetwork::closePage() {
    if (page_) engine_.destroy(*page_);
    page_.reset();
    // Set only while the inspector is open, so closing an ad's page sends nothing here. It is
    // cleared explicitly because a moved-from function has no guaranteed state.
    if (inspectorClosed_) {
        auto closed = std::move(inspectorClosed_);
        inspectorClosed_ = nullptr;
        deliverAfter(0.0, [closed] { closed(nullptr); });
    }
}

void TestAdNetwork::openInspector(std::function<void(const AdError*)> closed) {
    if (page_) {
        AdError busy{5, "Another full-screen page is on screen."};
        // Even a refusal goes through the worker, so the caller's callback runs on the same thread
        // either way. The error is held by value and its address is good only during the call.
        deliverAfter(0.0, [closed, busy] {
            if (closed) closed(&busy);
        });
        return;
    }
    const char* tag = requestConfiguration.tagForChildDirectedTreatment == ChildDirectedTag::True    ? "1"
                      : requestConfiguration.tagForChildDirectedTreatment == ChildDirectedTag::False ? "0"
                                                                                                      : "-1";
    // Unit "x" stands as a sample: the line shows the general fill unless "x" has an override or
    // setting of its own.
    std::string detail = "fill " + std::string(fills("x") ? "on" : "off") + ", child-directed tag " + tag +
                         ", test devices " + std::to_string(requestConfiguration.testDeviceIds.size());
    page_ = &buildFullScreenPage(engine_.scenes().persistentScene(), "Ad Inspector", "Ad Inspector", detail,
                                 [this] { closeOnScreen(); });
    // An empty callback is replaced by one that does nothing, so closePage can test this member
    // alone.
    inspectorClosed_ = closed ? std::move(closed) : [](const AdError*) {};
}

// --- Banners. ---

void TestAdNetwork::trackBanner(const std::shared_ptr<BannerView>& banner) {
    // A banner tracked already is not added again, which would give it two boxes. The list holds
    // it weakly.
    for (auto& tracked : banners_)
        if (tracked.view.lock() == banner) return;
    banners_.push_back({banner, nullptr});
}

// Counts by the banners' own flags, so it can differ from the boxes on screen until the next tick.
std::size_t TestAdNetwork::visibleBannerCount() const {
    return static_cast<std::size_t>(std::count_if(banners_.begin(), banners_.end(), [](const TrackedBanner& t) {
        auto view = t.view.lock();
        return view && view->isVisible();
    }));
}

// Makes the boxes follow the banners' flags. A dropped banner reads as not visible, so its box is
// destroyed before the entry holding the box's handle is erased; a hidden one loses its box but
// keeps its entry, ready to show again.
void TestAdNetwork::syncBannerVisuals() {
    for (auto it = banners_.begin(); it != banners_.end();) {
        std::shared_ptr<BannerView> view = it->view.lock();
        bool visible = view && view->isVisible();
        if (!visible && it->visual) {
            engine_.destroy(*it->visual);
            it->visual.reset();
        }
        if (visible && !it->visual) {
            // The click handler holds the banner weakly, so a box on screen does not keep alive a
            // banner the game has dropped.
            std::weak_ptr<BannerView> weak = view;
            it->visual = &buildBannerBox(engine_.scenes().persistentScene(), view->size(), view->position(),
                                         view->unitId(), [weak] {
                                             if (auto v = weak.lock()) v->click();
                                         });
        }
        if (!view) it = banners_.erase(it);
        else ++it;
    }
}

}  // namespace pd::ads
