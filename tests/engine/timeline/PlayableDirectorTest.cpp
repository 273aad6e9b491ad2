/*
 * Plays a small cutscene through a director, frame by frame, and checks what it does to the
 * objects it drives. A fresh scene for each test wires one asset to an object it switches on, a
 * camera it moves and two timed calls. Recorder components and the calls write into one shared
 * journal, so its order shows what happened first. Tests start playback, step frames of 1/60 s,
 * then compare the journal and the director's state.
 */
#include <gtest/gtest.h>

#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace pd {
namespace {

using testing::Journal;
using testing::Recorder;
using testing::stepFrames;

// The asset's calls capture this, so a scene has to stay where it was built: a copy or a move
// would leave them writing to the old journal.
struct TimelineScene {
    Journal journal;  // outlives the engine, whose teardown still reports
    Engine engine;
    PlayableDirector* director = nullptr;
    TimelineAsset* asset = nullptr;
    GameObject* events = nullptr;
    GameObject* camera = nullptr;

    TimelineScene() {
        director = &engine.createObject("Director").addComponent<PlayableDirector>();
        GameObject& assetObject = engine.createObject("Cutscene");
        asset = &assetObject.addComponent<TimelineAsset>();
        asset->duration = 2.0;
        events = &engine.createObject("Events");
        // Switched off before the recorder is added, so the first "events:enable" in the journal
        // comes from the director starting its span.
        events->setActive(false);
        events->addComponent<Recorder>(journal, "events");
        asset->activate(*events, 0.0, 2.0);
        camera = &engine.createObject("Camera");
        TransformPath& path = asset->path(*camera);
        path.keys = {{0.0, Vec3(0, 0, 0), Quat::identity()}, {1.0, Vec3(10, 0, 0), Quat::euler(0, 90, 0)}};
        asset->callAt(0.5).call.add([this] { journal.push_back("call:0.5"); });
        asset->callAt(1.5).call.add([this] { journal.push_back("call:1.5"); });
    }
    // Keeps the entries the tests compare: "able" matches both enable and disable, and rfind with
    // position 0 is a prefix test for "call:". Other recorder entries are dropped.
    Journal lifecycle() const {
        Journal out;
        for (const auto& e : journal)
            if (e.find("able") != std::string::npos || e.rfind("call:", 0) == 0) out.push_back(e);
        return out;
    }
};

TEST(PlayableDirector, PlaysSpansPathsAndCallsInGameTimeAndStopsAtTheEnd) {
    TimelineScene s;
    s.director->play(*s.asset);
    EXPECT_TRUE(s.events->activeSelf());
    EXPECT_DOUBLE_EQ(s.director->duration(), 2.0);

    stepFrames(s.engine, 30);  // 0.5 s
    EXPECT_NEAR(s.director->time(), 0.5, 1e-6);
    EXPECT_NEAR(s.camera->transform().position().x, 5.0f, 1e-3f);
    stepFrames(s.engine, 45);  // 1.25 s: past the last key
    EXPECT_NEAR(s.camera->transform().position().x, 10.0f, 1e-4f);
    EXPECT_NEAR(s.camera->transform().eulerAngles().y, 90.0f, 1e-2f);
    // 30 + 45 + 60 frames make 2.25 s, past the 2.0 s duration, so the director has stopped and
    // the span has closed.
    stepFrames(s.engine, 60);
    EXPECT_FALSE(s.director->isPlaying());
    EXPECT_FALSE(s.events->activeSelf());
    EXPECT_EQ(s.lifecycle(), (Journal{"events:enable", "call:0.5", "call:1.5", "events:disable"}));

    // Half time scale: half as far in the same frames.
    s.journal.clear();
    s.engine.time().setTimeScale(0.5f);
    // Without an argument the last asset plays again from the start: 60 frames at half scale add
    // 0.5 s, and the time reads 0.5, not 2.5.
    s.director->play();
    stepFrames(s.engine, 60);
    EXPECT_NEAR(s.director->time(), 0.5, 1e-6);
}

TEST(PlayableDirector, SetTimeJumpsOverCallsButTheEndStillHappens) {
    TimelineScene s;
    s.director->play(*s.asset);
    stepFrames(s.engine, 6);
    // Jumps from 0.1 s to 1.8 s, over both calls. The camera is checked before another frame runs,
    // and the 20 frames after it (0.33 s) cross the end.
    s.director->setTime(s.director->duration() - 0.2);
    EXPECT_NEAR(s.camera->transform().position().x, 10.0f, 1e-4f) << "paths take the new time at once";
    stepFrames(s.engine, 20);
    EXPECT_FALSE(s.director->isPlaying());
    EXPECT_EQ(s.lifecycle(), (Journal{"events:enable", "events:disable"}));
}

TEST(PlayableDirector, ANewAssetStopsTheRunningOneFirst) {
    TimelineScene s;
    GameObject& otherEvents = s.engine.createObject("OtherEvents");
    otherEvents.setActive(false);
    otherEvents.addComponent<Recorder>(s.journal, "other");
    TimelineAsset& other = s.engine.createObject("Other").addComponent<TimelineAsset>();
    other.duration = 1.0;
    other.activate(otherEvents, 0.0, 1.0);

    s.director->play(*s.asset);
    // Ten frames reach about 0.17 s, short of the first call at 0.5, so the journal holds no call
    // when the asset is replaced.
    stepFrames(s.engine, 10);
    s.director->play(other);
    EXPECT_EQ(s.director->playing(), &other);
    EXPECT_EQ(s.director->playableAsset.get(), &other);
    EXPECT_EQ(s.lifecycle(), (Journal{"events:enable", "events:disable", "other:enable"}));
    // 90 more frames are 1.5 s, enough to end the 1.0 s asset. The old one would have reached 1.67
    // s by now, so both its calls would show if it were still running.
    stepFrames(s.engine, 90);
    EXPECT_EQ(s.lifecycle(), (Journal{"events:enable", "events:disable", "other:enable", "other:disable"}))
        << "the old asset's calls never run once it is replaced";
}

TEST(PlayableDirector, DestroyedTargetsAreSkipped) {
    TimelineScene s;
    s.director->play(*s.asset);
    // Both targets go while the asset still refers to them. 150 frames are 2.5 s, so playback has
    // to run through to its end without them.
    s.engine.destroy(*s.camera);
    s.engine.destroy(*s.events);
    stepFrames(s.engine, 150);
    EXPECT_FALSE(s.director->isPlaying());
}

}  // namespace
}  // namespace pd
