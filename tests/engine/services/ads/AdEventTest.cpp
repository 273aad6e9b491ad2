// Ad events reach guarded listeners on the main thread and only while their
// target lives, as scene events do; plain listeners run where the event is raised.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/ads/AdEvent.h"
#include "engine/services/ads/AdTypes.h"

namespace pd::ads {
namespace {

struct Heard {
    std::atomic<int> calls{0};
    std::atomic<int> offMain{0};
    std::string lastMessage;  // written on the main thread only
};

void raiseFromWorker(const AdEvent<AdError>& event, const std::string& message) {
    AdError error;
    error.message = message;
    std::thread worker([&] { event.raise(error); });
    worker.join();
}

TEST(AdEvent, GuardedListenersRunOnTheMainThreadWhileTheirTargetLives) {
    Engine engine;
    GameObject& target = engine.createObject("Listener");
    AdEvent<AdError> event;
    Heard guarded;
    event.add(target, [&](const AdError& e) {
        ++guarded.calls;
        if (!engine.isMainThread()) ++guarded.offMain;
        guarded.lastMessage = e.message;
    });

    raiseFromWorker(event, "first");
    EXPECT_EQ(guarded.calls, 0) << "a guarded listener waits for the main thread";
    engine.step(1.0 / 60.0);
    EXPECT_EQ(guarded.calls, 1);
    EXPECT_EQ(guarded.offMain, 0);
    EXPECT_EQ(guarded.lastMessage, "first");

    // Raised while the target lives, delivered after it is gone: skipped.
    raiseFromWorker(event, "second");
    engine.destroy(target);
    engine.step(1.0 / 60.0);
    raiseFromWorker(event, "third");
    engine.step(1.0 / 60.0);
    EXPECT_EQ(guarded.calls, 1);
    EXPECT_EQ(guarded.lastMessage, "first");
}

TEST(AdEvent, PlainListenersRunOnTheRaisingThread) {
    Engine engine;
    AdEvent<AdError> event;
    Heard plain;
    event.add([&](const AdError&) {
        ++plain.calls;
        if (!engine.isMainThread()) ++plain.offMain;
    });
    raiseFromWorker(event, "now");
    EXPECT_EQ(plain.calls, 1);
    EXPECT_EQ(plain.offMain, 1);
}

TEST(AdEvent, AGuardDroppedOnTheWorkerIsFreedOnTheMainThread) {
    Engine engine;
    GameObject& target = engine.createObject("Listener");
    auto event = std::make_unique<AdEvent<AdError>>();
    Heard guarded;
    event->add(target, [&](const AdError&) { ++guarded.calls; });
    // The worker raises and then owns the event's last copy, as a network
    // job holding the ad does.
    std::thread worker([moved = std::move(event)]() mutable {
        moved->raise(AdError{});
        moved.reset();
    });
    worker.join();
    engine.step(1.0 / 60.0);
    EXPECT_EQ(guarded.calls, 1);
    // Under the sanitizers this also shows the handle was released once, with no race.
}

}  // namespace
}  // namespace pd::ads
