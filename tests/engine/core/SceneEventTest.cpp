/*
 * Checks that a scene event runs its listeners in the order they were added and passes over those
 * whose target was destroyed, and that a button runs such persistent listeners ahead of its
 * runtime ones.
 */
#include <gtest/gtest.h>

#include "engine/core/SceneEvent.h"
#include "engine/ui/Button.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace pd {
namespace {

using testing::Journal;
using testing::Recorder;

TEST(SceneEvents, RunInOrderAndSkipTargetsThatAreGone) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    auto& first = engine.createObject("First").addComponent<Recorder>(journal, "first");
    auto& second = engine.createObject("Second").addComponent<Recorder>(journal, "second");
    GameObject& switched = engine.createObject("Switched");
    SceneEvent event;
    // The second object is added first, so the expected journal shows that the order of adding
    // counts and not the order of creation.
    event.add(second, &Recorder::Ping);
    event.add(first, &Recorder::Ping);
    event.addSetActive(switched, false);
    event.add([&] { journal.push_back("free"); });
    journal.clear();
    event.invoke();
    EXPECT_EQ(journal, (Journal{"second:ping", "first:ping", "free"}));
    EXPECT_FALSE(switched.activeSelf());

    engine.destroy(second.gameObject());
    journal.clear();
    event.invoke();
    EXPECT_EQ(journal, (Journal{"first:ping", "free"}));
}

TEST(SceneEvents, ButtonKeepsSceneListenersWhenRuntimeOnesAreRemoved) {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    auto& target = engine.createObject("Target").addComponent<Recorder>(journal, "t");
    auto& button = engine.createObject("Button").addComponent<Button>();
    button.onClick.persistent().add(target, &Recorder::Ping);
    // Each round removes the runtime listener of the round before and adds a new one, leaving one
    // after three rounds. The persistent listener must survive all three removals.
    for (int i = 0; i < 3; ++i) {
        button.onClick.removeAllListeners();
        button.onClick.addListener([&] { journal.push_back("runtime"); });
    }
    EXPECT_EQ(button.onClick.runtimeListenerCount(), 1u);
    journal.clear();
    EXPECT_TRUE(button.press());
    EXPECT_EQ(journal, (Journal{"t:ping", "runtime"}));

    button.interactable = false;
    journal.clear();
    EXPECT_FALSE(button.press());
    EXPECT_TRUE(journal.empty());
    // Interaction is restored first, so that the inactive object alone is the reason for the
    // refused press.
    button.interactable = true;
    button.gameObject().setActive(false);
    EXPECT_FALSE(button.press());
}

}  // namespace
}  // namespace pd
