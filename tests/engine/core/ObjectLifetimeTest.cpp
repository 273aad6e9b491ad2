/*
 * Drives an Engine frame by frame and reads a journal of callbacks to pin down when objects die,
 * when activation callbacks run and in which order the phases of a frame come. Recorder components
 * append "label:callback" strings to the shared Journal. A typical test builds a small tree,
 * changes it, steps the engine and compares the journal, clearing it first where only later events
 * matter. Handles and lookups are checked between destroy() and the next step, because they must
 * change before the frame ends.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/CoreTestSupport.h"

namespace pd {
namespace {

using testing::Journal;
using testing::Recorder;

TEST(ObjectLifetime, HandlesTurnFalseAtOnceAndMemoryGoesAtEndOfFrame) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& parent = engine.createObject("Parent");
    GameObject& child = parent.createChild("Child");
    auto& recorder = child.addComponent<Recorder>(journal, "child");
    Ref<GameObject> parentRef = &parent, childRef = &child;
    Ref<Recorder> componentRef = &recorder;
    engine.step(1.0 / 60);

    // One call reaches the whole subtree: the handles to the child and its component turn false
    // although only the parent was passed in.
    engine.destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(componentRef);
    // Still allocated until the frame ends: a lookup must not find it.
    ASSERT_EQ(engine.scenes().persistentScene().findRoot("Parent"), nullptr);
    EXPECT_EQ(journal.back(), "child:destroy");

    // The child had its single update in the step before the destroy, so a count that is still 1
    // after this step shows that the dead object was not updated again.
    engine.step(1.0 / 60);
    EXPECT_EQ(engine.scenes().persistentScene().roots().size(), 0u);
    EXPECT_EQ(testing::filtered(journal, "child:update").size(), 1u);
}

TEST(ObjectLifetime, DestroyedObjectGetsNoFurtherCallbacksInTheSameFrame) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    // Holds its victim as a Ref, which turns false once the victim is destroyed, so a later update
    // would not destroy it a second time.
    struct Killer : Component {
        Ref<GameObject> victim;
        void update() override {
            if (victim) Engine::current().destroy(*victim);
        }
    };
    // A must be created before B, since the test relies on A's update running first. Were B
    // updated first, it would log an update before it died.
    GameObject& a = engine.createObject("A");
    GameObject& b = engine.createObject("B");
    a.addComponent<Killer>().victim = &b;
    b.addComponent<Recorder>(journal, "b");
    engine.step(1.0 / 60);  // starts run; A kills B before B's first update
    EXPECT_TRUE(testing::filtered(journal, "b:update").empty());
    EXPECT_EQ(testing::filtered(journal, "b:destroy").size(), 1u);
}

TEST(ObjectLifetime, DestroyingParentAndChildInOneFrameFreesBothOnce) {
    Engine engine;
    GameObject& parent = engine.createObject("Parent");
    GameObject& child = parent.createChild("Child");
    // The child goes first, so the parent's destroy comes while the child is already waiting to be
    // freed at the end of the same frame.
    engine.destroy(child);
    engine.destroy(parent);
    engine.step(1.0 / 60);  // the sanitizer build catches a double free here
    EXPECT_TRUE(engine.scenes().persistentScene().roots().empty());
}

TEST(ObjectLifetime, DestroyedComponentIsAbsentToLookups) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& o = engine.createObject("O");
    auto& r = o.addComponent<Recorder>(journal, "r");
    engine.destroy(r);
    // The lookup skips the component straight after destroy(), whereas the component list is
    // checked only after the step that ends the frame.
    EXPECT_EQ(o.getComponent<Recorder>(), nullptr);
    engine.step(1.0 / 60);
    EXPECT_TRUE(o.components().empty());
}

TEST(Activation, ActiveInHierarchyNeedsEveryAncestor) {
    Engine engine;
    GameObject& root = engine.createObject("Root");
    GameObject& mid = root.createChild("Mid");
    GameObject& leaf = mid.createChild("Leaf");
    // Switching the root off leaves the leaf's own flag alone, so activeSelf() stays true while
    // activeInHierarchy() turns false. Repeating this with only the middle object off shows that
    // an active root is not enough.
    root.setActive(false);
    EXPECT_TRUE(leaf.activeSelf());
    EXPECT_FALSE(leaf.activeInHierarchy());
    root.setActive(true);
    mid.setActive(false);
    EXPECT_FALSE(leaf.activeInHierarchy());
    mid.setActive(true);
    EXPECT_TRUE(leaf.activeInHierarchy());
}

TEST(Activation, EnableAndDisableRunInHierarchyOrderAndAwakeOnce) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& root = engine.createObject("Root");
    // Deactivating the root before anything is attached holds back awake and enable for the whole
    // tree, so that the single setActive(true) below releases them together.
    root.setActive(false);
    GameObject& a = root.createChild("A");
    GameObject& b = root.createChild("B");
    GameObject& a1 = a.createChild("A1");
    root.addComponent<Recorder>(journal, "root");
    a.addComponent<Recorder>(journal, "a");
    a1.addComponent<Recorder>(journal, "a1");
    b.addComponent<Recorder>(journal, "b");
    EXPECT_TRUE(journal.empty()) << "nothing runs while the root is inactive";

    // The walk is depth first, parent before children. A1 was created after B but comes before it,
    // because A's subtree is finished before B's turn. Each component gets its awake and enable as
    // a pair before the next one wakes.
    root.setActive(true);
    EXPECT_EQ(journal, (Journal{"root:awake", "root:enable", "a:awake", "a:enable", "a1:awake", "a1:enable",
                                "b:awake", "b:enable"}));
    journal.clear();
    root.setActive(false);
    EXPECT_EQ(journal, (Journal{"root:disable", "a:disable", "a1:disable", "b:disable"}));
    journal.clear();
    root.setActive(true);
    EXPECT_EQ(journal, (Journal{"root:enable", "a:enable", "a1:enable", "b:enable"})) << "awake runs only once";
}

TEST(Activation, StartRunsOnceBeforeFirstUpdateAfterEveryAwakeOfItsBuild) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    // The root's recorder is attached before the Second child exists, yet the expected list has
    // both starts after both awakes, as start waits for the first step after instantiate().
    engine.templates().add("Pair", [&](GameObject& root) {
        root.addComponent<Recorder>(journal, "first");
        root.createChild("Second").addComponent<Recorder>(journal, "second");
    });
    engine.templates().instantiate("Pair");
    engine.step(1.0 / 60);
    engine.step(1.0 / 60);
    Journal lifecycle;
    // Only awake, enable, start and update matter here, so the entries of the other phases are
    // left out before the exact comparison.
    for (const auto& e : journal)
        if (e.find(":fixed") == std::string::npos && e.find(":late") == std::string::npos &&
            e.find(":gui") == std::string::npos)
            lifecycle.push_back(e);
    EXPECT_EQ(lifecycle, (Journal{"first:awake", "first:enable", "second:awake", "second:enable", "first:start",
                                  "second:start", "first:update", "second:update", "first:update",
                                  "second:update"}));
}

TEST(Activation, DisabledComponentStartsWhenFirstEnabled) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& o = engine.createObject("O");
    auto& r = o.addComponent<Recorder>(journal, "r");
    // Disabling the component before the first step keeps its start pending. The step after it is
    // enabled then runs start and the first update in one frame, hence a count of 1 for each.
    r.setEnabled(false);
    engine.step(1.0 / 60);
    EXPECT_TRUE(testing::filtered(journal, "r:start").empty());
    r.setEnabled(true);
    engine.step(1.0 / 60);
    EXPECT_EQ(testing::filtered(journal, "r:start").size(), 1u);
    EXPECT_EQ(testing::filtered(journal, "r:update").size(), 1u);
}

TEST(FrameOrder, PhasesRunInTheFixedOrder) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    GameObject& o = engine.createObject("O");
    auto& r = o.addComponent<Recorder>(journal, "r");
    engine.setRenderCallback([&] { journal.push_back("render"); });
    engine.step(1.0 / 60);  // start
    journal.clear();
    // A call with zero delay falls due in the next step, where it runs after update and before
    // late update.
    r.invoke(&Recorder::Ping, 0.0f);
    // Destroys its own object from lateUpdate, which places its destroy entry after the parent's
    // late entry and before rendering. The journal pointer has no initial value and must be set
    // before the object can be destroyed.
    struct Doomed : Component {
        Journal* journal;
        void onDestroy() override { journal->push_back("end:destroy"); }
        void lateUpdate() override { Engine::current().destroy(gameObject()); }
    };
    o.createChild("Doomed").addComponent<Doomed>().journal = &journal;
    engine.step(0.021);  // one fixed step at 50 Hz
    EXPECT_EQ(journal, (Journal{"r:fixed", "r:update", "r:ping", "r:late", "end:destroy", "render", "r:gui"}));
}

TEST(FrameOrder, DeltaTimeIsScaledAndFixedStepsFollowGameTime) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    engine.createObject("O").addComponent<Recorder>(journal, "r");
    engine.time().setTimeScale(0.5f);
    // At half speed, 0.1 s of real time gives a deltaTime of 0.05 s, while the unscaled value
    // keeps the full 0.1 s.
    engine.step(0.1);
    EXPECT_FLOAT_EQ(engine.time().deltaTime(), 0.05f);
    EXPECT_FLOAT_EQ(engine.time().unscaledDeltaTime(), 0.1f);
    EXPECT_EQ(testing::filtered(journal, "r:fixed").size(), 2u) << "0.05 s of game time is two 50 Hz steps";
    journal.clear();
    // With the scale at zero, game time stands still and no fixed step falls due, but update still
    // runs in each of the 10 frames.
    engine.time().setTimeScale(0.0f);
    testing::stepFrames(engine, 10);
    EXPECT_TRUE(testing::filtered(journal, "r:fixed").empty());
    EXPECT_EQ(testing::filtered(journal, "r:update").size(), 10u);
}

}  // namespace
}  // namespace pd
