/*
 * Drives delayed calls and coroutine routines by stepping the engine in fixed frames of 1/60 s,
 * then reads counters or a journal to see what ran and when. Both kinds of work belong to a
 * component: destroying its object drops them, while deactivating it ends routines but keeps
 * delayed calls. The scheduler's own counts confirm that nothing is left behind.
 */
#include <gtest/gtest.h>

#include "engine/core/Scheduler.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace pd {
namespace {

using testing::Journal;
using testing::stepFrames;

struct Caller : Component {
    int a = 0, b = 0;
    void A() { ++a; }
    void B() { ++b; }
};

TEST(DelayedCalls, RunInGameTimeKeyedByMethod) {
    Engine engine;
    auto& c = engine.createObject("O").addComponent<Caller>();
    c.invoke(&Caller::A, 1.0f);
    c.invoke(&Caller::A, 1.0f);  // twice scheduled: two calls
    c.invoke(&Caller::B, 1.0f);
    EXPECT_TRUE(c.isInvoking(&Caller::A));
    c.cancelInvoke(&Caller::B);
    EXPECT_FALSE(c.isInvoking(&Caller::B));
    EXPECT_TRUE(c.isInvoking(&Caller::A));
    // 59 frames make about 0.98 s, just short of the delay, and the next frame reaches 1 s and
    // runs both calls to A.
    stepFrames(engine, 59);
    EXPECT_EQ(c.a, 0);
    stepFrames(engine, 1);
    EXPECT_EQ(c.a, 2);
    EXPECT_EQ(c.b, 0);
    EXPECT_FALSE(c.isInvoking());
}

TEST(DelayedCalls, TimeScaleStretchesThem) {
    Engine engine;
    auto& c = engine.createObject("O").addComponent<Caller>();
    engine.time().setTimeScale(0.001f);
    c.invoke(&Caller::A, 2.5f);
    stepFrames(engine, 600);  // 10 real seconds are 0.01 s of game time
    EXPECT_EQ(c.a, 0);
    engine.time().setTimeScale(1.0f);
    // About 2.49 s of the delay remain after the slow stretch, which is 149.4 frames at normal
    // speed, so the call falls due on the 150th.
    stepFrames(engine, 150);
    EXPECT_EQ(c.a, 1);
}

TEST(DelayedCalls, DroppedWithTheirComponentButKeptWhileInactive) {
    Engine engine;
    GameObject& o = engine.createObject("O");
    auto& c = o.addComponent<Caller>();
    c.invoke(&Caller::A, 0.5f);
    o.setActive(false);
    // 40 frames are about 0.67 s, enough to pass the 0.5 s delay.
    stepFrames(engine, 40);
    EXPECT_EQ(c.a, 1) << "a delayed call survives deactivation";
    c.invoke(&Caller::A, 0.5f);
    engine.destroy(o);
    stepFrames(engine, 40);  // the sanitizer build catches a call into freed memory
    // The count must fall to zero, so the timer has to leave the queue and not merely be skipped
    // when due.
    EXPECT_EQ(engine.scheduler().pendingTimers(), 0u);
}

TEST(DelayedCalls, ZeroDelayScheduledFromACallWaitsForTheNextFrame) {
    Engine engine;
    struct Chain : Component {
        int calls = 0;
        void Again() {
            ++calls;
            // If a zero delay could fall due within the same frame, this would reschedule itself
            // forever and the step would never return.
            invoke(&Chain::Again, 0.0f);
        }
    };
    auto& chain = engine.createObject("O").addComponent<Chain>();
    chain.invoke(&Chain::Again, 0.0f);
    stepFrames(engine, 3);
    EXPECT_EQ(chain.calls, 3);
}

// The journal pointer must be set before a routine starts, since the bodies write through it
// without a check.
struct Runner : Component {
    Journal* journal = nullptr;
    bool flag = false;
    Routine Inner() {
        journal->push_back("inner:begin");
        co_await wait(0.5);
        journal->push_back("inner:end");
    }
    Routine Outer() {
        journal->push_back("outer:begin");
        co_await nextFrame();
        journal->push_back("outer:frame " + std::to_string(Engine::current().time().frameCount()));
        // Outer stays parked until Inner has finished, then goes on in the same frame, with no
        // extra frame between inner:end and the line below.
        co_await Inner();
        journal->push_back("outer:after inner");
        co_await until([this] { return flag; });
        journal->push_back("outer:end");
    }
    Routine Forever() {
        // The loop never ends by itself, so the guard's destructor runs only when the coroutine's
        // frame is destroyed. Its journal entry proves that the frame was freed.
        struct Guard {
            Journal* j;
            ~Guard() { j->push_back("forever:cleaned"); }
        } guard{journal};
        for (;;) co_await wait(0.1);
    }
};

TEST(Routines, WaitNextFrameUntilAndNested) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    auto& r = engine.createObject("O").addComponent<Runner>();
    r.journal = &journal;
    stepFrames(engine, 1);
    r.startRoutine(r.Outer());
    EXPECT_EQ(journal, (Journal{"outer:begin"})) << "a routine runs at once up to its first wait";
    stepFrames(engine, 1);
    EXPECT_EQ(journal.back(), "inner:begin");
    EXPECT_EQ(journal[1], "outer:frame 2");
    // 29 frames are about 0.48 s, so the 0.5 s wait inside Inner still holds, and the 30th frame
    // ends it.
    stepFrames(engine, 29);
    EXPECT_EQ(journal.back(), "inner:begin");
    stepFrames(engine, 1);
    EXPECT_EQ(journal.back(), "outer:after inner");
    stepFrames(engine, 5);
    EXPECT_EQ(journal.back(), "outer:after inner");
    // The condition is looked at again as frames pass, so setting the flag does nothing until the
    // next step.
    r.flag = true;
    stepFrames(engine, 1);
    EXPECT_EQ(journal.back(), "outer:end");
    EXPECT_EQ(engine.scheduler().liveRoutines(), 0u);
}

TEST(Routines, DieWithTheirComponentAndOnDeactivation) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& o = engine.createObject("O");
    auto& r = o.addComponent<Runner>();
    r.journal = &journal;
    r.startRoutine(r.Forever());
    stepFrames(engine, 3);
    o.setActive(false);
    // No frame is stepped after the deactivation: the routine must be torn down inside setActive
    // itself. Destroying the object further down must do the same.
    EXPECT_EQ(journal, (Journal{"forever:cleaned"}));
    o.setActive(true);
    r.startRoutine(r.Forever());
    engine.destroy(o);
    EXPECT_EQ(journal.size(), 2u);
    stepFrames(engine, 20);
    EXPECT_EQ(engine.scheduler().liveRoutines(), 0u);
}

struct Sleeper : Component {
    Journal* journal = nullptr;
    // The name is taken by value so that the coroutine's frame owns a copy. A reference to the
    // caller's temporary would dangle after the first wait.
    Routine Nap(double seconds, std::string name) {
        co_await wait(seconds);
        journal->push_back(name + ":woke");
    }
    Routine StopsItself() {
        journal->push_back("self:begin");
        // Stopping does not cut off the body that is running; it carries on as far as its next
        // wait.
        stopAllRoutines();
        co_await wait(0.1);  // parks a task already stopped: it never wakes
        journal->push_back("self:woke");
    }
};

TEST(Routines, AStoppedRoutinesWakeUpNeverReachesTheOneStartedAfterIt) {
    Journal journal;
    Engine engine;
    GameObject& o = engine.createObject("O");
    auto& s = o.addComponent<Sleeper>();
    s.journal = &journal;
    s.startRoutine(s.Nap(0.5, "first"));
    s.stopAllRoutines();
    s.startRoutine(s.Nap(2.0, "second"));  // takes the first one's place
    // One second lies past the first nap's 0.5 s and before the second's 2 s, so any entry here
    // comes from the stopped routine's timer. Another 60 frames reach 2 s.
    stepFrames(engine, 60);
    EXPECT_TRUE(journal.empty()) << "the first routine's timer woke the second one early";
    stepFrames(engine, 60);
    EXPECT_EQ(journal, (Journal{"second:woke"}));

    journal.clear();
    s.startRoutine(s.StopsItself());
    stepFrames(engine, 30);
    EXPECT_EQ(journal, (Journal{"self:begin"}));
    EXPECT_EQ(engine.scheduler().liveRoutines(), 0u);
}

TEST(Routines, NotStartedOnAnInactiveObject) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& o = engine.createObject("O");
    auto& r = o.addComponent<Runner>();
    r.journal = &journal;
    o.setActive(false);
    // Calling Outer() only creates the coroutine. Its body has not begun when startRoutine turns
    // it down, so not even outer:begin is written.
    r.startRoutine(r.Outer());
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(engine.scheduler().liveRoutines(), 0u);
}

}  // namespace
}  // namespace pd
