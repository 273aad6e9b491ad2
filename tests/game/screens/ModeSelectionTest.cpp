/*
 * Checks the season screen: the lock on the second episode, the layout of its cards, the stored
 * choice and the volume. Locks and choices are read back from the store, and reopening the scene
 * shows which of them last.
 */
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace pd {
namespace {

constexpr const char* kEpisode2 = "/Canvas/SummerButton";

class ModeSelectionTest : public testing::ScreenTest {
protected:
    // Checks the badge and both Summer buttons together, as they must change as one; Winter must
    // be open in either state.
    void expectLocked(bool locked) {
        EXPECT_EQ(button(kEpisode2).interactable, !locked);
        EXPECT_EQ(active("/Canvas/SummerButton/2"), locked) << "lock badge";
        EXPECT_EQ(button("/Canvas/SummerButton/3").interactable, !locked);
        EXPECT_TRUE(button("/Canvas/WinterButton").interactable) << "the first episode is always open";
    }
};

TEST_F(ModeSelectionTest, TheSecondEpisodeIsLockedUntilUnlockedAndStaysUnlocked) {
    open("Mode Selection");
    expectLocked(true);

    click("/Canvas/SummerButton/Lock");
    EXPECT_EQ(store.getInt("UnlockEpisodeTwo"), 1);
    expectLocked(false);

    open("Mode Selection");
    expectLocked(false);
}

TEST_F(ModeSelectionTest, EpisodeOneReadsFirstAndTheLockLeavesTheSeasonsNameInSight) {
    open("Mode Selection");
    auto rect = [&](const std::string& path) { return at(path).getComponent<RectTransform>()->screenRect(); };
    EXPECT_LT(rect("/Canvas/WinterButton").x, rect(kEpisode2).x);
    Rect name = rect("/Canvas/SummerButton/Text");
    float line = static_cast<float>(at("/Canvas/SummerButton/Text").getComponent<Text>()->fontSize) * 1.2f;
    // Assumes one centred line of 1.2 times the font size, with y growing upwards. In a box 100
    // high with size 50 the line is 60, so the words start 20 above the box's lower edge.
    float wordsBottom = name.y + (name.height - line) * 0.5f;
    Rect lock = rect("/Canvas/SummerButton/Lock");
    EXPECT_GE(wordsBottom, lock.y + lock.height) << "the lock badge covers \"Summer\"";
}

TEST_F(ModeSelectionTest, ASeasonIsStoredAtOnceAndTheLoadingPanelLeads) {
    open("Mode Selection");
    // Written after the scene has opened, so the card is made pressable by hand below.
    store.setInt("UnlockEpisodeTwo", 1);
    click("/Canvas/WinterButton");
    EXPECT_EQ(store.getString("Mode"), "Winter");
    EXPECT_TRUE(active("/Canvas/Loading"));
    // Summer through the card's own button; the later choice wins.
    at(kEpisode2).getComponent<Button>()->interactable = true;
    click("/Canvas/SummerButton");
    EXPECT_EQ(store.getString("Mode"), "Summer");
    // Both presses came before any frame ran, so the first had no time to leave. After 87 frames
    // the screen is still here; by 95 it has gone.
    run(1.45);
    EXPECT_EQ(scene(), "Mode Selection");
    step(8);
    EXPECT_EQ(scene(), "CharacterCustomization");
}

TEST_F(ModeSelectionTest, ScreenVolumeFollowsTheStoredSoundFlag) {
    // 7 shows that only exactly 1 counts as on, not any value other than zero.
    for (int flag : {1, 0, 7}) {
        store.setInt("Volume_", flag);
        open("Mode Selection");
        EXPECT_FLOAT_EQ(engine.audio().listenerVolume(), flag == 1 ? 1.0f : 0.0f) << "Volume_ " << flag;
    }
}

}  // namespace
}  // namespace pd
