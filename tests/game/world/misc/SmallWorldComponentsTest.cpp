/*
 * Checks three small scene components against a real Engine, observing them only through their
 * effects. The indicator tests share a fixture that publishes a GameManager through the static
 * instance pointer, then toggle a holder object and look at what the OffScreenIndicator has
 * registered. The footstep test compares the engine's list of played sounds and the log before and
 * after steps. The city test advances the engine by one frame at a time and reads the active
 * flags.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/indicator/OffScreenIndicator.h"
#include "game/gameplay/GameManager.h"
#include "game/world/misc/CityActivator.h"
#include "game/world/misc/FootSteps.h"
#include "game/world/misc/IndicatorController.h"

namespace pd {
namespace {

// A level controller that is registered but never runs its level set-up:
// these components only read its Indicator.
struct IndicatorControllerTest : ::testing::Test {
    // Must stay the first member: the references below are initialised from it in declaration
    // order.
    Engine engine;
    GameObject& managerObject = engine.createObject("GameManager");
    GameObject& indicatorObject = engine.createObject("Indicator");
    OffScreenIndicator& indicator = indicatorObject.addComponent<OffScreenIndicator>();
    GameObject& target = engine.createObject("police car");

    void SetUp() override {
        managerObject.setActive(false);
        GameManager& manager = managerObject.addComponent<GameManager>();
        manager.Indicator = &indicatorObject;
        GameManager::instance = &manager;
    }
    // The pointer is static and would otherwise outlive the engine that owns the manager, dangling
    // into the next test.
    void TearDown() override { GameManager::instance = nullptr; }
};

TEST_F(IndicatorControllerTest, ArrowLivesWhileTheComponentIsActive) {
    GameObject& holder = engine.createObject("Marker");
    // Inactive while it is being set up, so the target and type are in place before activation
    // registers the arrow.
    holder.setActive(false);
    auto& controller = holder.addComponent<IndicatorController>();
    controller.t = &target;
    controller.type = IndicatorType::other2;

    holder.setActive(true);
    ASSERT_EQ(indicator.entries().size(), 1u);
    EXPECT_EQ(indicator.entries()[0].target.get(), &target);
    EXPECT_EQ(indicator.entries()[0].style, 3);

    holder.setActive(false);
    EXPECT_FALSE(indicator.hasIndicator(target));
    holder.setActive(true);
    EXPECT_TRUE(indicator.hasIndicator(target));
    // The holder stays active here, so disabling the component alone must also remove the arrow.
    controller.setEnabled(false);
    EXPECT_FALSE(indicator.hasIndicator(target));
}

TEST_F(IndicatorControllerTest, WithoutATargetNothingIsRegisteredOrRemoved) {
    // This entry makes a wrong removal visible: the count would drop from 1 to 0 when the holder
    // is switched off.
    indicator.addIndicator(target, 1);  // registered by someone else
    GameObject& holder = engine.createObject("Marker");
    holder.addComponent<IndicatorController>();
    holder.setActive(false);
    EXPECT_EQ(indicator.indicatorCount(), 1u);
    EXPECT_TRUE(indicator.hasIndicator(target));
}

TEST_F(IndicatorControllerTest, OutsideALevelItDoesNothing) {
    // Undoes what SetUp published, so both the activation and the deactivation below run with no
    // manager to ask for an indicator.
    GameManager::instance = nullptr;
    GameObject& holder = engine.createObject("Marker");
    holder.setActive(false);
    holder.addComponent<IndicatorController>().t = &target;
    holder.setActive(true);
    holder.setActive(false);
    EXPECT_EQ(indicator.indicatorCount(), 0u);
}

TEST(FootStepsTest, EveryStepPlaysItsOwnOneShot) {
    Engine engine;
    auto& steps = engine.createObject("Policemann").addComponent<FootSteps>();
    steps.clip = "footstep_concrete";
    // Counts are taken relative to this value, so two steps must give before + 2 even if something
    // had already played.
    std::size_t before = engine.audio().played().size();
    steps.Step();
    steps.Step();
    ASSERT_EQ(engine.audio().played().size(), before + 2);
    EXPECT_EQ(engine.audio().played().back().clip, "footstep_concrete");

    steps.clip.clear();
    std::size_t logged = Log::lineCount();
    // With the clip cleared, the step adds no sound and leaves a log line instead; the search
    // covers only lines from the saved count onwards.
    steps.Step();
    EXPECT_EQ(engine.audio().played().size(), before + 2);
    EXPECT_TRUE(Log::containsSince("no clip set", logged));
}

TEST(CityActivatorTest, SwitchesTheCityOnWhenTheSceneStarts) {
    Engine engine;
    GameObject& city = engine.createObject("City");
    city.setActive(false);
    engine.createObject("Activator").addComponent<CityActivator>().city = &city;
    // Adding the component is not enough; the city comes on during the first engine step.
    EXPECT_FALSE(city.activeSelf());
    engine.step(1.0 / 60);
    EXPECT_TRUE(city.activeSelf());

    // Without a city of its own it switches nothing else on.
    GameObject& other = engine.createObject("OtherCity");
    other.setActive(false);
    engine.createObject("Empty").addComponent<CityActivator>();
    engine.step(1.0 / 60);
    EXPECT_FALSE(other.activeSelf());
    EXPECT_TRUE(city.activeSelf());
}

}  // namespace
}  // namespace pd
