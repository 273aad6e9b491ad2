/*
 * Checks how the thief follows a chain of markers and how that progress starts a cutscene. A
 * contact with the current marker hides it, brings out the next one and makes that the agent's new
 * destination; from the third contact on it also starts a cutscene through the level controller,
 * which is reached by the static GameManager::instance. Most tests deliver contacts by calling the
 * handler, after one frame in which the follower picks its first target. The last test lets
 * physics deliver them while the thief walks.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "game/gameplay/GameManager.h"
#include "game/world/cutscenes/TimelineController.h"
#include "game/world/cutscenes/TimelineManager.h"
#include "game/world/thief/FollowWays.h"

namespace pd {
namespace {

constexpr double kFrame = 1.0 / 60;

// A level controller (registered, no level set-up) whose TimeLtlineController
// plays through a manager with the full catalogue, a chain of five markers
// and the thief.
struct FollowWaysTest : ::testing::Test {
    Engine engine;
    GameObject& managerObject = engine.createObject("GameManager");
    GameObject& timelineObject = engine.createObject("TimelineController");
    TimelineController& controller = timelineObject.addComponent<TimelineController>();
    GameObject& cutscenes = engine.createObject("Cutscenes");
    PlayableDirector& director = cutscenes.addComponent<PlayableDirector>();
    std::vector<TimelineAsset*> assets;
    GameObject& chain = engine.createObject("WayPoints");
    GameObject& thief = engine.createObject("gangster2");
    NavMeshAgent* agent = nullptr;
    FollowWays* follower = nullptr;

    void SetUp() override {
        managerObject.setActive(false);
        GameManager& manager = managerObject.addComponent<GameManager>();
        manager.TimeLtlineController = &timelineObject;
        GameManager::instance = &manager;

        TimelineManager& timelines = cutscenes.addComponent<TimelineManager>();
        timelines.playableDirector = &director;
        // Assets are created in the order of the Cutscene values, so the position in assets equals
        // the value. loosePlaying relies on this when it looks up entry 12; inserting a value
        // before it would shift the match.
        for (int i = 0; i < kCutsceneCount; ++i) {
            auto& asset = cutscenes.createChild(cutsceneName(static_cast<Cutscene>(i))).addComponent<TimelineAsset>();
            asset.duration = 5;
            assets.push_back(&asset);
            timelines.Custscens.emplace_back(&asset);
        }

        for (int i = 0; i < 5; ++i) {
            GameObject& marker = chain.createChild("WayPoint");
            // The markers stand at z 6, 12, 18, 24 and 30, one straight line ahead of the thief.
            marker.transform().setPosition({0, 0, 6.0f * (i + 1)});
            auto& box = marker.addComponent<BoxCollider>();
            box.isTrigger = true;
            box.size = {2, 2, 2};
            marker.setActive(i == 0);  // only the current marker is out
        }
        agent = &thief.addComponent<NavMeshAgent>();
        agent->speed = 4;
        // Kinematic, so the agent alone moves the thief and forces don't push him off his path.
        thief.addComponent<Rigidbody>().isKinematic = true;
        thief.addComponent<SphereCollider>().radius = 0.4f;
        follower = &thief.addComponent<FollowWays>();
        follower->waypoints = &chain;
    }
    // The manager belongs to this fixture's engine, so the static pointer must be cleared before
    // the engine goes.
    void TearDown() override { GameManager::instance = nullptr; }
    void seconds(double s) {
        for (int i = 0, n = static_cast<int>(s / kFrame + 0.5); i < n; ++i) engine.step(kFrame);
    }
    // Expects a valid index and a marker with a collider; neither is checked before dereferencing.
    Collider& markerCollider(int i) { return *chain.child(static_cast<std::size_t>(i))->getComponent<Collider>(); }
    bool loosePlaying() const { return director.isPlaying() && director.playing() == assets[12]; }
};

TEST_F(FollowWaysTest, HeadsForTheFirstMarker) {
    engine.step(kFrame);
    EXPECT_EQ(follower->target.get(), chain.child(0));
    EXPECT_EQ(agent->destination, chain.child(0)->transform().position());
    seconds(0.5);
    // At speed 4 half a second covers at most 2 units; asking for more than 1 leaves room for the
    // agent to accelerate.
    EXPECT_GT(thief.transform().position().z, 1.0f);
}

TEST_F(FollowWaysTest, EachContactMovesOnAndTheThirdAndFourthStartTheifLoose) {
    engine.step(kFrame);
    for (int contact = 1; contact <= 4; ++contact) {
        SCOPED_TRACE(contact);
        std::size_t from = Log::lineCount();
        // Index i of the chain is touched by contact i + 1, so the passed marker is contact - 1
        // and the next target is contact.
        follower->onTriggerEnter(markerCollider(contact - 1));
        EXPECT_TRUE(Log::containsSince("index :  " + std::to_string(contact), from));
        EXPECT_EQ(follower->target.get(), chain.child(static_cast<std::size_t>(contact)));
        EXPECT_TRUE(chain.child(static_cast<std::size_t>(contact))->activeSelf()) << "the next marker comes out";
        EXPECT_FALSE(chain.child(static_cast<std::size_t>(contact - 1))->activeSelf()) << "the passed one goes";
        EXPECT_EQ(loosePlaying(), contact >= 3);
        if (contact >= 3) {
            EXPECT_EQ(controller.Cutscene, Cutscene::TheifLoose);
            // The cutscene lasts 5 s and contacts are about 1 s apart, so it is still running at
            // the fourth contact. A time of 0 then shows a restart; playing on would give about 1.
            EXPECT_NEAR(director.time(), 0.0, 1e-9) << "started (again) from its beginning";
        }
        // The thief walks at most 4 units in this second while the next marker is further off, so
        // no real contact adds to the ones made by hand.
        seconds(1);
        EXPECT_EQ(agent->destination, chain.child(static_cast<std::size_t>(contact))->transform().position());
    }
}

TEST_F(FollowWaysTest, OtherCollidersAreIgnored) {
    engine.step(kFrame);
    GameObject& other = engine.createObject("Reach");
    auto& box = other.addComponent<BoxCollider>();
    follower->onTriggerEnter(box);
    // Neither the index nor the active state of any object may change for a foreign name.
    EXPECT_EQ(follower->currentIndex(), 0);
    EXPECT_TRUE(other.activeSelf());
    EXPECT_TRUE(chain.child(0)->activeSelf());
}

TEST_F(FollowWaysTest, RunningPastTheLastMarkerIsReportedNotFatal) {
    engine.step(kFrame);
    for (int i = 0; i < 4; ++i) follower->onTriggerEnter(markerCollider(i));
    engine.step(kFrame);  // on its way to the last marker, child 4
    // Read just before the fifth contact, so the message can't come from the four ordinary ones.
    std::size_t from = Log::lineCount();
    follower->onTriggerEnter(markerCollider(4));  // a fifth contact: there is no child 5
    EXPECT_FALSE(follower->target);
    EXPECT_TRUE(Log::containsSince("no waypoint 5", from));
    // With an empty target the follower must leave the agent's destination alone, which is still
    // child 4 at z 30.
    seconds(0.5);  // keeps its last destination, nothing breaks
    EXPECT_EQ(agent->destination, chain.child(4)->transform().position());
}

TEST_F(FollowWaysTest, WalksTheChainThroughRealContacts) {
    // Stops at the frame in which the cutscene starts, or after 1200 frames. The third marker's
    // box begins at z 17 and the thief's radius is 0.4, so contact comes near z 16.6, a little
    // over 4 s at speed 4; the 20 s limit just keeps a failure from looping forever.
    for (int i = 0; i < 20 * 60 && !loosePlaying(); ++i) engine.step(kFrame);
    EXPECT_TRUE(loosePlaying());
    // Three contacts have been made, so child 2 is gone and child 3 is the current marker.
    EXPECT_EQ(follower->currentIndex(), 3);
    EXPECT_FALSE(chain.child(2)->activeSelf());
    EXPECT_TRUE(chain.child(3)->activeSelf());
}

}  // namespace
}  // namespace pd
