#include <optional>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace pd {
namespace {

class LevelSelectionTest : public testing::ScreenTest {
protected:
    // Indexes count from zero but object names from one: level(4) is the path ending in Level5.
    static std::string level(int i) { return "/Canvas/Levels/Level" + std::to_string(i + 1); }
    std::vector<int> playable() {
        std::vector<int> out;
        for (int i = 0; i < 10; ++i)
            if (button(level(i)).interactable) out.push_back(i);
        return out;
    }
    std::vector<int> badges() {
        std::vector<int> out;
        for (int i = 0; i < 10; ++i)
            if (active(level(i) + "/2")) out.push_back(i);
        return out;
    }
    static std::vector<int> upTo(int last) {
        std::vector<int> out;
        for (int i = 0; i <= last; ++i) out.push_back(i);
        return out;
    }
};

TEST_F(LevelSelectionTest, UnlockedLevelsArePlayableAndOnlyTheFirstLockedOneShowsItsBadge) {
    struct Case {
        std::optional<int> stored;
        std::vector<int> playable;
        std::vector<int> badges;
    };
    // A stored 3 opens the indexes 0 to 3 and puts the badge on 4, the first one still locked.
    const Case cases[] = {
        {std::nullopt, {0}, {1}},
        {3, upTo(3), {4}},
        {8, upTo(8), {9}},
        {9, upTo(9), {}},   // the last index: everything open, no badge
        {10, upTo(9), {}},  // passed the last index after winning it
        {-4, {0}, {1}},     // a hand-edited store cannot lock the first level
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("UnlockedLevel " + (c.stored ? std::to_string(*c.stored) : std::string("absent")));
        store.clearAll();
        if (c.stored) store.setInt("UnlockedLevel", *c.stored);
        open("LevelSelection");
        EXPECT_EQ(playable(), c.playable);
        EXPECT_EQ(badges(), c.badges);
    }
}

TEST_F(LevelSelectionTest, TheBadgeUnlocksItsLevelAtOnceAndMovesOn) {
    store.setInt("UnlockedLevel", 3);
    open("LevelSelection");
    click(level(4) + "/Unlock");
    EXPECT_EQ(store.getInt("UnlockedLevel"), 4);
    EXPECT_EQ(playable(), upTo(4));
    EXPECT_EQ(badges(), std::vector<int>{5});

    // The last level's badge leaves no further badge.
    store.setInt("UnlockedLevel", 8);
    open("LevelSelection");
    click(level(9) + "/Unlock");
    EXPECT_EQ(store.getInt("UnlockedLevel"), 9);
    EXPECT_EQ(playable(), upTo(9));
    EXPECT_TRUE(badges().empty());
}

TEST_F(LevelSelectionTest, ALevelButtonStoresItsLevelAndPlayKeepsTheStoredOne) {
    openStoreOnDisk();
    store.setInt("UnlockedLevel", 5);
    // Committing the setup value first leaves nothing pending, so the check after the press
    // concerns only what the press wrote.
    store.commitPending();
    open("LevelSelection");
    click(level(5));
    EXPECT_EQ(store.getInt("CurentLevel"), 5);
    EXPECT_FALSE(store.hasPendingChanges()) << "the level choice is flushed at once";
    EXPECT_TRUE(active("/Canvas/Loading"));

    // Clearing removes the choice stored by the level button; a key that is still absent after
    // Play shows that Play writes none.
    store.clearAll();
    open("LevelSelection");
    click("/Canvas/PlayButton");
    EXPECT_FALSE(store.hasKey("CurentLevel"));
    step(4);
    EXPECT_EQ(scene(), "GamePlayMain");
}

TEST_F(LevelSelectionTest, FreeCashAddsThreeHundredAPressWithoutNetwork) {
    // The reward must not depend on a connection. With no stored cash, two presses give 0 + 300 +
    // 300 = 600.
    engine.platform().reachability = NetworkReachability::NotReachable;
    open("LevelSelection");
    click("/Canvas/FreeCashButton");
    click("/Canvas/FreeCashButton");
    EXPECT_EQ(store.getInt("Cash"), 600);
    EXPECT_EQ(text("/Canvas/CashBadge/CashText"), "600");
}

// Done, next and locked missions read apart at a glance, and the first
// locked one's unlock badge leaves its mission's name in sight.
TEST_F(LevelSelectionTest, DoneNextAndLockedMissionsReadApartAndTheBadgeLeavesTheNameInSight) {
    store.setInt("UnlockedLevel", 2);
    store.setInt("CurentLevel", 2);  // as the win panel's Next leaves it
    open("LevelSelection");
    auto mark = [&](int i) { return at(level(i) + "/Mark").getComponent<Text>()->text; };
    auto ringed = [&](int i) { return at(level(i)).getComponent<Image>()->ring; };
    EXPECT_EQ(mark(0), mark(1));
    EXPECT_EQ(mark(3), mark(9));
    EXPECT_NE(mark(2), mark(0)) << "the next mission must not look done";
    EXPECT_NE(mark(2), mark(3));
    for (int i = 0; i < 10; ++i) EXPECT_EQ(ringed(i), i == 2) << "mission " << i + 1;

    // Play starts the mission stored last: after a win left by the menu,
    // the one just won. The ring goes where Play will take the player.
    for (int stored : {1, 0, 2}) {
        SCOPED_TRACE("CurentLevel " + std::to_string(stored));
        store.setInt("CurentLevel", stored);
        open("LevelSelection");
        for (int i = 0; i < 10; ++i) EXPECT_EQ(ringed(i), i == stored) << "mission " << i + 1;
        EXPECT_NE(mark(2), mark(0)) << "the new mission keeps its play sign";
    }

    Rect badge = at(level(3) + "/Unlock").getComponent<RectTransform>()->screenRect();
    Rect title = at(level(3) + "/Title").getComponent<RectTransform>()->screenRect();
    float line = static_cast<float>(at(level(3) + "/Title").getComponent<Text>()->fontSize) * 1.2f;
    // The title's words sit in the middle of its box.
    float wordsTop = title.y + (title.height + line) * 0.5f;
    EXPECT_LE(wordsTop, badge.y) << "the badge covers the mission's name";
}

}  // namespace
}  // namespace pd
