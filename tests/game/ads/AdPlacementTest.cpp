/*
 * Checks how ad slots, banners and an ad test page behave as the scene around them changes. The
 * list tests follow a slot that leaves its scroll list, waits for an item to appear as its child
 * and then goes back in. The banner tests open and close panels under different values of the
 * "banner" flag, and the last ones press immediate-mode buttons by label and by touch. Most steps
 * set something up, run a few frames and then look, because the components do much of their work
 * in frame updates.
 */
#include <gtest/gtest.h>

#include "engine/scene/Scene.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "game/ads/AddIds.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/HideBanner.h"
#include "game/ads/HideBanner1.h"
#include "game/ads/LevelAdSet.h"
#include "game/ads/LevelsAdsHandler.h"
#include "game/ads/ScrollViewAdd.h"
#include "game/ads/admobdemo.h"
#include "tests/game/ads/AdTestSupport.h"

namespace pd {
namespace {

using testing::AdWorld;

class LevelListSlot : public AdWorld {
protected:
    LevelListSlot() { engine.templates().add("AdLoad", [this](GameObject&) { ++adLoads; }); }

    // A list of rows "A", slot, "B" under a scroll list's content.
    GameObject& list() {
        GameObject& root = engine.createObject("List");
        root.addComponent<ScrollList>();
        return root.createChild("Content");
    }
    // The two components split the work: LevelsAdsHandler takes the slot out of the list, and
    // ScrollViewAdd is the probe whose finding lets it return. A slot without the probe never
    // comes back.
    GameObject& slotIn(GameObject& content) {
        GameObject& slot = content.createChild("Slot");
        slot.addComponent<ScrollViewAdd>();
        slot.addComponent<LevelsAdsHandler>();
        return slot;
    }
    // Lists the children in their order, so one comparison checks both who is in the list and
    // where.
    static std::vector<std::string> names(GameObject& content) {
        std::vector<std::string> out;
        for (const auto& child : content.children()) out.push_back(child->name());
        return out;
    }
    int adLoads = 0;
};

TEST_F(LevelListSlot, WaitsOutsideTheListThenReturnsToItsPlace) {
    GameObject& content = list();
    content.createChild("A");
    GameObject& slot = slotIn(content);
    // Any scale other than one will do here; it makes the reset on return visible.
    slot.transform().localScale = {0.5f, 0.5f, 0.5f};
    frames(1);
    EXPECT_EQ(flag("IHBR"), 0);
    EXPECT_EQ(adLoads, 1);
    EXPECT_EQ(slot.parent(), nullptr) << "out of the list";
    content.createChild("B");
    content.createChild("C");
    // With no child under the slot, even many frames must not bring it back.
    frames(30);
    EXPECT_EQ(names(content), (std::vector<std::string>{"A", "B", "C"})) << "the others keep their order";

    // The probe goes by the name of the slot's first child, so this exact name matters; renaming
    // the child below clears AdLoaded again.
    GameObject& item = slot.createChild("Scroll View AppItem(Clone)");
    item.setActive(false);
    frames(2);
    EXPECT_TRUE(item.activeSelf()) << "the probe shows the item";
    // The slot was made at index 1, after "A", and goes back to 1, which pushes "B" and "C" to 2
    // and 3.
    EXPECT_EQ(names(content), (std::vector<std::string>{"A", "Slot", "B", "C"}))
        << "back at the index it had when it was made, entries made later behind it";
    EXPECT_EQ(slot.transform().localScale, Vec3::one());
    item.setName("Something else");
    frames(2);
    EXPECT_FALSE(slot.getComponent<ScrollViewAdd>()->AdLoaded) << "the probe follows its first child";
    EXPECT_EQ(slot.parent(), &content) << "it never leaves again";
}

// The note that announces the entry stops showing once the entry is in
// the list, rather than sit beside it for the rest of its seconds.
TEST_F(LevelListSlot, TheLoadingNoteGoesWhenTheEntryArrives) {
    // Registered under the same name as the fixture's counting template, because this test needs a
    // note with an image and a text to look at.
    engine.templates().add("AdLoad", [](GameObject& root) {
        GameObject& box = root.createChild("Overlay");
        box.addComponent<Image>();
        box.createChild("Text").addComponent<Text>().text = "Loading ad...";
    });
    GameObject& content = list();
    GameObject& slot = slotIn(content);
    frames(2);
    GameObject* note = nullptr;
    // The note may be a root of any loaded scene, so the scenes are searched in turn and the first
    // match is kept.
    for (Scene* scene : engine.scenes().searchOrder())
        if (!note) note = scene->findRoot("AdLoad(Clone)");
    ASSERT_NE(note, nullptr);
    Text* words = note->findChild("Overlay")->findChild("Text")->getComponent<Text>();
    EXPECT_TRUE(words->enabled()) << "shown while the slot waits";
    slot.createChild("Scroll View AppItem(Clone)");
    frames(2);
    EXPECT_EQ(slot.parent(), &content);
    // The note object itself is still there; it is its text and image components that are switched
    // off.
    EXPECT_FALSE(words->enabled());
    EXPECT_FALSE(note->findChild("Overlay")->getComponent<Image>()->enabled());
}

TEST_F(LevelListSlot, WithoutAProbeItStaysOutForGood) {
    GameObject& content = list();
    GameObject& slot = content.createChild("Slot");
    slot.addComponent<LevelsAdsHandler>();
    frames(120);
    EXPECT_EQ(slot.parent(), nullptr);
    EXPECT_TRUE(content.children().empty());
}

class BannerPanels : public AdWorld {};

TEST_F(BannerPanels, APanelHidesTheBannerWhileOpenAndAsksForANewOneOnClose) {
    AdmobScript& d = driver();
    GameObject& ban = inHouseBanner();
    GameObject& stripContent = ban.child(0)->createChild("Content");
    // Mode 0 shows the in-house strip, so closing the panel leaves bannerView as it was; modes 1
    // and 2 must end up with a different view.
    struct Case { int mode; bool newViewOnClose; };
    for (const Case& c : {Case{0, false}, Case{1, true}, Case{2, true}}) {
        setFlag("banner", c.mode);
        ban.child(0)->setActive(c.mode == 0);
        AddsCalling::Top_Banner();
        run(0.5);
        // Kept from before the panel opens, to compare with bannerView after it closes. It can be
        // null, hence the check further down.
        auto before = d.bannerView;
        GameObject& panel = engine.createObject("Panel");
        panel.addComponent<HideBanner>();
        // No frame runs between adding HideBanner and these checks, so it has to hide the banner
        // at once; closing the panel is checked the same way.
        EXPECT_FALSE(ban.child(0)->activeSelf());
        EXPECT_FALSE(stripContent.activeSelf());
        if (before) {
            EXPECT_TRUE(before->isHidden());
        }
        panel.setActive(false);
        // The content's own switch is back on, but its parent strip is still off, so nothing of it
        // shows.
        EXPECT_TRUE(stripContent.activeSelf());
        EXPECT_FALSE(ban.child(0)->activeSelf()) << "mode " << c.mode << ": the strip stays hidden";
        EXPECT_EQ(d.bannerView != before, c.newViewOnClose) << "mode " << c.mode;
        engine.destroy(panel);
        frames(1);
    }
}

TEST_F(BannerPanels, HideBanner1KeepsItsFlagOnlyInNetworkModes) {
    setFlag("banner", 1);
    setFlag("Hbannerr", 1);
    GameObject& one = engine.createObject("1");
    one.addComponent<HideBanner1>();
    // Adding the component clears the flag immediately, and the next frame raises it again because
    // "banner" is 1. With "banner" at 0 the flag stays down.
    EXPECT_EQ(flag("Hbannerr"), 0);
    frames(1);
    EXPECT_EQ(flag("Hbannerr"), 1);
    setFlag("banner", 0);
    setFlag("Hbannerr", 0);
    frames(2);
    EXPECT_EQ(flag("Hbannerr"), 0);
}

TEST_F(BannerPanels, LevelAdSetFillsItsAnchors) {
    GameObject& o = engine.createObject("Ad");
    auto& rect = o.addComponent<RectTransform>();
    // The offset and the size are nonzero on purpose: LevelAdSet has to drop both for the
    // rectangle to match its anchors.
    rect.place({0.2f, 0.2f}, {30, 40}, {100, 50});
    rect.anchorMax = {0.8f, 0.6f};
    o.addComponent<LevelAdSet>();
    frames(1);
    Rect r = rect.screenRect();
    EXPECT_FLOAT_EQ(r.x, 0.2f * kVirtualWidth);
    // Width is the anchor span, 0.8 - 0.2 = 0.6 of the screen, and height is 0.6 - 0.2 = 0.4.
    EXPECT_FLOAT_EQ(r.width, 0.6f * kVirtualWidth);
    EXPECT_FLOAT_EQ(r.height, 0.4f * kVirtualHeight);
}

class TestPages : public AdWorld {
protected:
    // The frame after loadScene lets the change of scene take effect before a test adds its
    // objects.
    void scene(const char* name) {
        engine.scenes().registerScene(name, 6, [](Scene&) {});
        engine.scenes().loadScene(name);
        frames(1);
    }
    bool drawn(const std::string& label) {
        for (const auto& b : Gui::drawnButtons())
            if (b.label == label) return true;
        return false;
    }
};

TEST_F(TestPages, TheSwitchButtonsAppearOnlyInTheTestScene) {
    for (const char* name : {"Other", "Test"}) {
        scene(name);
        GameObject& demo = engine.createObject("Demo");
        GameObject& game = demo.createChild("Game");
        GameObject& indie = demo.createChild("Indie");
        // Starting hidden, this object shows whether the press did anything: in "Test" the two
        // swap, elsewhere both stay as they were.
        indie.setActive(false);
        auto& page = demo.addComponent<admobdemo>();
        page.ShowGameAds = &game;
        page.ShowIndieAds = &indie;
        frames(2);
        bool isTest = std::string(name) == "Test";
        EXPECT_EQ(drawn("Show_Indie_Ads"), isTest) << name;
        // The press returns whether such a button was there, and its effect is looked for only
        // after another frame.
        EXPECT_EQ(Gui::pressByLabel("Show_Indie_Ads"), isTest);
        frames(1);
        EXPECT_EQ(indie.activeSelf(), isTest);
        EXPECT_EQ(game.activeSelf(), !isTest);
    }
}

TEST_F(TestPages, ATapLandsOnTheButtonUnderIt) {
    scene("Test");
    GameObject& demo = engine.createObject("Demo");
    GameObject& game = demo.createChild("Game");
    GameObject& indie = demo.createChild("Indie");
    auto& page = demo.addComponent<admobdemo>();
    page.ShowGameAds = &game;
    page.ShowIndieAds = &indie;
    frames(1);
    // Touches count y from the bottom and the buttons from the top, so a point 25 below the top
    // edge is height - 25.
    float height = engine.platform().screenSize.y;
    // "Show_Game_Ads" spans x 700..900, y 0..50 from the top.
    engine.input().setTouch(0, TouchPhase::Ended, {800, height - 60});  // just below it
    frames(1);
    // Both objects start active, so this one still being on means the tap 60 from the top missed
    // the button, which ends at 50.
    EXPECT_TRUE(indie.activeSelf());
    engine.input().setTouch(0, TouchPhase::Ended, {800, height - 25});
    frames(1);
    EXPECT_FALSE(indie.activeSelf());
    EXPECT_TRUE(game.activeSelf());
}

}  // namespace
}  // namespace pd
