/*
 * Covers the helpers shared by screens: the loading percentage text, the stored volume rule and
 * the loading overlay that allows one live instance. The overlay tests hold objects through Ref,
 * which turns false once its object is destroyed, and so can ask about a unit after it is gone.
 * Which object is removed depends on the parent's name, and when depends on the frames stepped.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/store/ProgressStore.h"
#include "game/state/ScreenFlow.h"
#include "game/state/load.h"

namespace pd {
namespace {

TEST(ScreenFlow, ProgressTextDividesByNinetyPercentAndClamps) {
    struct Case { float progress; const char* suffix; const char* text; };
    // 0.45 / 0.9 gives 50 and 0.3 / 0.9 gives 33.3, shown as 33. 1.0 / 0.9 would exceed 100 and is
    // clamped, as is the negative value to 0.
    const Case cases[] = {
        {0.0f, "  %", "0  %"}, {0.45f, "%", "50%"},    {0.9f, " %", "100 %"},
        {1.0f, " %", "100 %"}, {0.3f, "%", "33%"},     {-0.5f, "%", "0%"},
    };
    for (const Case& c : cases) EXPECT_EQ(progressText(c.progress, c.suffix), c.text) << c.progress;
}

TEST(ScreenFlow, StoredVolumeRuleMutesUnlessExactlyOne) {
    Engine engine;
    struct Case { bool present; int stored; float volume; };
    for (Case c : {Case{false, 0, 0.0f}, Case{true, 0, 0.0f}, Case{true, 1, 1.0f}, Case{true, 2, 0.0f}}) {
        if (c.present) engine.store().setInt("Volume_", c.stored);
        else engine.store().deleteKey("Volume_");
        // Half volume is neither possible result, so each case proves that the call really set the
        // volume.
        engine.audio().setListenerVolume(0.5f);
        applyStoredVolume();
        EXPECT_FLOAT_EQ(engine.audio().listenerVolume(), c.volume) << c.present << " " << c.stored;
    }
}

class LoadOverlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine.scenes().registerScene("Screen", 0, [](Scene&) {});
        engine.scenes().loadScene("Screen");
        engine.scenes().endOfFrame();
    }
    // An overlay unit: a parent holding the `load` object, or the object itself under "1".
    GameObject& overlay(const std::string& parentName) {
        GameObject& parent = engine.createObject(parentName);
        parent.createChild("Overlay").addComponent<load>();
        return parent;
    }
    void run(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) engine.step(1.0 / 60);
    }
    Engine engine;
};

TEST_F(LoadOverlayTest, OneAtATimeEachGoneAfterFiveSeconds) {
    Ref<GameObject> first = &overlay("Unit");
    run(1.0);
    EXPECT_TRUE(first);
    Ref<GameObject> second = &overlay("Unit2");
    run(0.1);
    EXPECT_FALSE(second) << "a second overlay within 5 s removes its unit at once";
    // 60 + 6 + 228 = 294 frames, or 4.9 s, leave the first overlay alive; 12 more bring it to 5.1
    // s. Removing the second one must not shorten or restart that time.
    run(3.8);
    EXPECT_TRUE(first);
    run(0.2);
    EXPECT_FALSE(first);
    Ref<GameObject> third = &overlay("Unit3");
    run(0.1);
    EXPECT_TRUE(third) << "once the first is gone a new one becomes the instance";
}

TEST_F(LoadOverlayTest, UnderAParentNamedOneOnlyItsOwnObjectGoes) {
    GameObject& holder = overlay("1");
    // Both references are taken before the wait, because afterwards the child can no longer be
    // reached through its parent.
    Ref<GameObject> holderRef = &holder, own = holder.child(0);
    run(5.1);
    EXPECT_TRUE(holderRef);
    EXPECT_FALSE(own);
}

TEST_F(LoadOverlayTest, AnInstanceFromAPreviousSceneCountsAsAbsent) {
    overlay("Unit");
    // At half a second the first overlay is far from its own end, so only the scene change can
    // free the instance for the next one.
    run(0.5);
    engine.scenes().loadScene("Screen");
    run(0.1);
    Ref<GameObject> fresh = &overlay("Unit");
    run(0.1);
    EXPECT_TRUE(fresh);
    EXPECT_TRUE(load::instance);
}

}  // namespace
}  // namespace pd
