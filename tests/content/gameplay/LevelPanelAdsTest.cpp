// The level's win, fail and pause panels carry their ad placements: the top
// banner goes while one is open and comes back as a new request when it
// closes, and the panel banner's corner is kept as an ad space.

#include <memory>

#include "engine/services/ads/BannerView.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/AdmobScript.h"
#include "game/gameplay/GameManager.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace pd {
namespace {

// Drives a real level with an ad driver and the "Ban" strip already in place, then opens and
// closes the win, fail and pause panels and looks at what became of the banners. Each test starts
// with playLevelInBannerMode, which stores the mode, builds the ads, loads the level and fills in
// driver and manager; nothing else may be used before it. The results are read from three places:
// the driver's current banner view, the strip's content object and the marker values the panels
// leave in the store.
class LevelPanelAdsTest : public testing::ScreenTest {
protected:
    void playLevelInBannerMode(int mode) {
        engine.settings().set("ads.network.latency", "0.1");
        store.setInt("banner", mode);
        store.setString("Mode", "Winter");
        store.setInt("CurentLevel", 1);
        driver = &engine.createObject("Admob(Clone)").addComponent<AdmobScript>();
        engine.templates().instantiate("Ban");
        open("GamePlayMain");
        run(4);
        manager = GameManager::instance.get();
        ASSERT_NE(manager, nullptr);
    }
    GameObject& stripContent() { return at("/Ban(Clone)/0/0"); }

    AdmobScript* driver = nullptr;
    GameManager* manager = nullptr;
};

TEST_F(LevelPanelAdsTest, TheNetworkBannerHidesWhileAPanelIsOpenAndANewOneIsAskedForOnClose) {
    playLevelInBannerMode(1);
    driver->RequestBanner();
    run(0.5);
    // Holding a shared pointer keeps the first view alive after the driver replaces it, so the
    // later comparison is between two distinct objects and not against a reused address.
    std::shared_ptr<ads::BannerView> before = driver->bannerView;
    ASSERT_TRUE(before);
    ASSERT_FALSE(before->isHidden());

    manager->Pause();
    EXPECT_TRUE(manager->PausePanel->activeInHierarchy());
    EXPECT_TRUE(before->isHidden()) << "no banner over the pause menu";
    manager->Resume();
    EXPECT_FALSE(manager->PausePanel->activeInHierarchy());
    EXPECT_NE(driver->bannerView, before) << "a new banner asked for on close";
}

TEST_F(LevelPanelAdsTest, TheInHouseStripsContentGoesWithTheWinPanelAndComesBackAfter) {
    playLevelInBannerMode(0);
    ASSERT_TRUE(stripContent().activeSelf());
    manager->GameWinPanel->setActive(true);
    EXPECT_FALSE(stripContent().activeSelf());
    EXPECT_EQ(store.getInt("Hbanner"), 1) << "the panel's banner marker";
    manager->GameWinPanel->setActive(false);
    EXPECT_TRUE(stripContent().activeSelf());
    // Only the content one level further down was toggled; showing the content again must not
    // switch on its parent, which is still off here.
    EXPECT_FALSE(at("/Ban(Clone)/0").activeSelf()) << "the strip itself stays as the driver left it";
}

TEST_F(LevelPanelAdsTest, EachPanelKeepsThePanelBannersCornerAsAnAdSpaceThatStretchesWithTheScreen) {
    playLevelInBannerMode(2);
    for (GameObject* panel : {manager->GameWinPanel.get(), manager->GameFailedPanel.get(), manager->PausePanel.get()}) {
        SCOPED_TRACE(panel->name());
        panel->setActive(true);
        step();
        auto* space = panel->findChild("AdSpace")->getComponent<RectTransform>();
        EXPECT_EQ(space->sizeDelta, Vec2(0, 0));
        EXPECT_EQ(space->anchoredPosition, Vec2(0, 0));
        // With no size or offset of its own, the space is sized by its anchors alone: 300 of 1280
        // is about 0.234 of the width, 250 of 720 about 0.347 of the height.
        EXPECT_NEAR(space->anchorMax.x, 300.0f / 1280.0f, 1e-6f);
        EXPECT_NEAR(space->anchorMax.y, 250.0f / 720.0f, 1e-6f);
        EXPECT_EQ(store.getInt("Hbannerr"), 1) << "the network modes' marker slot";
        // Cleared so that the next panel in the loop has to write the marker itself and cannot
        // pass on this one's value.
        store.setInt("Hbannerr", 0);
        panel->setActive(false);
    }
}

}  // namespace
}  // namespace pd
