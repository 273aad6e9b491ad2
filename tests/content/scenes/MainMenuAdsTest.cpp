// The main menu's ad objects as the player meets them: the in-house
// banner's first second in a launch.

#include "engine/ui/Canvas.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace pd {
namespace {

class MainMenuBannerTest : public testing::ScreenTest {
protected:
    int bannerOrder() { return at("/Ban(Clone)").getComponent<Canvas>()->sortOrder; }
};

TEST_F(MainMenuBannerTest, TheInHouseBannerWaitsBehindALoadingNoteForItsFirstSecondInALaunch) {
    store.setInt("banner", 0);
    store.setInt("disapleit", 0);  // as a launch in the in-house banner mode leaves it
    open("Main Menu");
    EXPECT_TRUE(active("/Canvas/BannerPlaceholder"));
    EXPECT_EQ(bannerOrder(), -10) << "behind everything while its layout settles";
    EXPECT_EQ(store.getInt("disapleit"), 1);
    run(0.9);
    EXPECT_EQ(bannerOrder(), -10);
    run(0.2);
    EXPECT_EQ(bannerOrder(), 2) << "in front again";
    EXPECT_FALSE(active("/Canvas/BannerPlaceholder")) << "the note goes";

    // Back on the menu in the same launch: the step is done.
    open("Mode Selection");
    open("Main Menu");
    EXPECT_EQ(find("/Canvas/BannerPlaceholder"), nullptr);
    EXPECT_EQ(bannerOrder(), 2);
}

TEST_F(MainMenuBannerTest, NetworkBannerModesHaveNoLoadingNote) {
    store.setInt("banner", 1);
    store.setInt("disapleit", 1);
    open("Main Menu");
    EXPECT_EQ(find("/Canvas/BannerPlaceholder"), nullptr);
    run(1.5);
    EXPECT_EQ(bannerOrder(), 2);
}

}  // namespace
}  // namespace pd
