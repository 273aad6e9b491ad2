/*
 * Builds the in-house ad objects in small scenes and checks which exist, which of their children
 * are active and which flags they set. A holder component brings in the promotion, the ad driver
 * and the banner; the promotion lives in the active scene and goes with it, while the banner moves
 * to the persistent scene and outlasts it. Much of the work hangs on switching an object on or
 * off, so the tests call setActive and often check the result before any frame runs. Flags such as
 * "banner", "IsFamily" and "AmazonAds" steer what the holder does and have to be set before it is
 * made.
 */
#include <gtest/gtest.h>

#include "content/scenes/SceneHooks.h"
#include "engine/ui/Canvas.h"
#include "game/ads/AddIds.h"
#include "game/ads/AddsCalling.h"
#include "game/ads/BigImageController.h"
#include "game/ads/DOYU.h"
#include "game/ads/DOYU1.h"
#include "game/ads/GoAwayAtEscapeKey.h"
#include "game/ads/MainMenuIH.h"
#include "game/ads/NativeAdsController.h"
#include "game/ads/NutralBuild.h"
#include "tests/game/ads/AdTestSupport.h"

namespace pd {
namespace {

// The real templates, in a scene of the given build index.
class InHouse : public testing::AdWorld {
protected:
    InHouse() {
        content::registerAdTemplates(engine);
        // The builder only counts, so a test can tell whether "AdC" was asked for without needing
        // its content.
        engine.templates().add("AdC", [this](GameObject&) { ++adcBuilt; });
    }
    // The scene holds nothing but a canvas, so whatever else a test finds among its roots was
    // brought there by the ad objects. The build index matters: the holder changes the canvas's
    // sort order at index 0 and leaves it alone at 1.
    void scene(const char* name, int buildIndex) {
        engine.scenes().registerScene(name, buildIndex, [](Scene& s) {
            s.createRoot("Canvas").addComponent<Canvas>();
        });
        engine.scenes().loadScene(name);
        frames(1);
    }
    // The component starts a chain, since the objects it brings have components of their own. Two
    // frames let these run before the caller looks at the result.
    GameObject& holder() {
        GameObject& o = engine.createObject("Holder");
        o.addComponent<MainMenuIH>();
        frames(2);
        return o;
    }
    // Gives null when there is no such root, which some tests expect. Objects made from a template
    // carry "(Clone)" after the template's name, so the lookups use that form.
    GameObject* persistent(const char* name) { return engine.scenes().persistentScene().findRoot(name); }
    GameObject* loaded(const char* name) { return engine.scenes().activeScene()->findRoot(name); }
    int adcBuilt = 0;
};

TEST_F(InHouse, TheMenuHolderBringsThePromotionTheDriverAndTheBanner) {
    scene("Main Menu", 1);
    holder();
    ASSERT_TRUE(AdmobScript::instance);
    GameObject* ban = persistent("Ban(Clone)");
    ASSERT_NE(ban, nullptr) << "the banner's holder keeps it for the run";
    EXPECT_TRUE(ban->child(0)->activeSelf()) << "mode 0: the in-house strip takes the top";
    GameObject* panels = loaded("Inhouse_Ads(Clone)");
    ASSERT_NE(panels, nullptr);
    GameObject* two = panels->child(0);
    // Of the three panels just the one at index 2 is on while the holder is open.
    EXPECT_FALSE(two->child(0)->activeSelf());
    EXPECT_FALSE(two->child(1)->activeSelf());
    EXPECT_TRUE(two->child(2)->activeSelf());
    EXPECT_NE(loaded("Big(Clone)"), nullptr);
    EXPECT_EQ(adcBuilt, 0);
    EXPECT_EQ(engine.scenes().activeScene()->findRoot("Canvas")->getComponent<Canvas>()->sortOrder, 0)
        << "only the first scene's canvas is moved";
}

TEST_F(InHouse, FamilyModeSkipsThePromotionButNotTheDriverOrBanner) {
    scene("Splash", 0);
    setFlag("IsFamily", 1);
    // Mode 2 asks for a network banner. The banner object still comes, but its strip, child 0,
    // stays off.
    setFlag("banner", 2);
    setFlag("AmazonAds", 1);
    holder();
    EXPECT_EQ(loaded("Big(Clone)"), nullptr);
    EXPECT_EQ(loaded("Inhouse_Ads(Clone)"), nullptr);
    EXPECT_TRUE(AdmobScript::instance);
    GameObject* ban = persistent("Ban(Clone)");
    ASSERT_NE(ban, nullptr);
    EXPECT_FALSE(ban->child(0)->activeSelf()) << "a network banner mode never shows the strip";
    EXPECT_EQ(adcBuilt, 1);
    EXPECT_EQ(engine.scenes().activeScene()->findRoot("Canvas")->getComponent<Canvas>()->sortOrder, 5);
}

TEST_F(InHouse, ClosingTheHolderShowsTheAppOpenAdEvenRightAfterAnInterstitial) {
    scene("Main Menu", 1);
    GameObject& menu = holder();
    run(0.5);
    AddsCalling::Show_Ads();
    network().closeOnScreen();
    ASSERT_EQ(flag("AppIsOpen"), 1);
    // Lets the interstitial's close reach the driver before the holder is closed.
    frames(1);
    // Switching the holder off is what closes it, and the close steps run inside this call: the
    // checks below follow with no frame between. They clear "AppIsOpen" first, since the open
    // window left by the interstitial would otherwise hold the app-open ad back.
    menu.setActive(false);
    EXPECT_EQ(flag("AppIsOpen"), 0);
    EXPECT_EQ(flag("POP"), 1);
    EXPECT_EQ(network().onScreenKind(), ads::FullScreenKind::AppOpen);
    GameObject* two = loaded("Inhouse_Ads(Clone)")->child(0);
    EXPECT_FALSE(two->child(2)->activeSelf());
    EXPECT_TRUE(loaded("Big(Clone)")->child(0)->child(0)->child(0)->activeSelf()) << "the big image's visible part";
    EXPECT_FALSE(persistent("Ban(Clone)")->child(0)->activeSelf());
}

TEST_F(InHouse, LeavingTheMenuWithTheHolderOpenRunsNoCloseSteps) {
    scene("Main Menu", 1);
    holder();
    run(0.5);
    AddsCalling::Show_Ads();  // Play asks for an interstitial on its way out
    ASSERT_EQ(network().onScreenKind(), ads::FullScreenKind::Interstitial);
    // The holder goes away with its scene here and is not switched off by hand. Had the close
    // steps run, "AppIsOpen" would be 0 and "POP" 1, as in the test above.
    scene("Mode Selection", 2);
    EXPECT_EQ(flag("AppIsOpen"), 1) << "the interstitial's window stays open";
    EXPECT_EQ(flag("POP"), 0);
    network().closeOnScreen();
    frames(1);
    EXPECT_FALSE(network().onScreenKind()) << "the app-open ad is kept for a real return";
    EXPECT_TRUE(AdmobScript::instance->AppIsOpenAd);
}

TEST_F(InHouse, ASecondMenuVisitKeepsTheFirstDriverAndBanner) {
    scene("Main Menu", 1);
    holder();
    AdmobScript* driver = AdmobScript::instance.get();
    GameObject* ban = persistent("Ban(Clone)");
    // The new name makes this a separate scene with the same build index, so the second holder
    // behaves as on a first visit while the persistent objects from the first are still there.
    scene("Main Menu again", 1);
    holder();
    EXPECT_EQ(AdmobScript::instance.get(), driver);
    EXPECT_EQ(DOYU::instance.get(), ban->getComponent<DOYU>());
    int banners = 0, drivers = 0;
    // A duplicate could sit in the persistent scene or in the active one, so the count goes
    // through both.
    for (Scene* s : engine.scenes().searchOrder())
        for (const auto& root : s->roots()) {
            // A destroyed object can still be listed among the roots, and counting it would report
            // a duplicate that is already gone.
            if (root->isDestroyed()) continue;
            banners += root->name() == "Ban(Clone)";
            drivers += root->getComponent<AdmobScript>() != nullptr;
        }
    EXPECT_EQ(banners, 1);
    EXPECT_EQ(drivers, 1);
    EXPECT_TRUE(ban->child(0)->activeSelf()) << "the survivor's strip is the one switched on";
}

TEST_F(InHouse, TheBannerHolderFitsTheLayoutOncePerLaunch) {
    engine.platform().screenSize = {2000, 1000};  // a phone
    struct Case { int mode; bool firstKept; bool secondKept; Vec3 scale; };
    // Modes 0 and 1 keep child 0, stretched to 2.3 by 0.45, and drop child 1. Mode 2 does the
    // reverse, so its scale is never compared: the child it would belong to is gone.
    for (const Case& c : {Case{0, true, false, {2.3f, 0.45f, 1}}, Case{1, true, false, {2.3f, 0.45f, 1}},
                          Case{2, false, true, Vec3::one()}}) {
        Engine fresh;  // each launch starts with "update" 0 and no banner
        content::registerAdTemplates(fresh);
        fresh.store().setInt("banner", c.mode);
        fresh.platform().screenSize = {2000, 1000};
        GameObject* ban = fresh.templates().instantiate("Ban");
        // The handles are taken before the frames because one child is destroyed during them. A
        // Ref to a destroyed object tests false, where a plain pointer would dangle; indexes would
        // also shift once a child is gone.
        Ref<GameObject> first = ban->child(0), second = ban->child(1);
        fresh.step(kFrame);
        fresh.step(kFrame);
        EXPECT_EQ(static_cast<bool>(first), c.firstKept) << "mode " << c.mode;
        EXPECT_EQ(static_cast<bool>(second), c.secondKept) << "mode " << c.mode;
        if (first) {
            EXPECT_EQ(first->transform().localScale, c.scale);
        }
        EXPECT_EQ(fresh.store().getInt("update"), 1);
    }
}

TEST_F(InHouse, TheNeutralBuildSwitchesTheRun) {
    scene("Main Menu", 1);
    setFlag("banner", 1);
    holder();
    AdmobScript& d = *AdmobScript::instance;
    AddsCalling::Top_Banner();
    run(0.5);
    ASSERT_EQ(network().visibleBannerCount(), 1u);
    GameObject& neutral = engine.createObject("Neutral");
    neutral.addComponent<NutralBuild>();
    // Switching the object off triggers the change. The flags are written within the call and are
    // checked at once, while the in-house objects are looked for after one more frame.
    neutral.setActive(false);
    EXPECT_EQ(flag("IsFamily"), 1);
    EXPECT_EQ(flag("MGRU"), 1);
    EXPECT_EQ(flag("banner"), 0);
    frames(1);
    EXPECT_EQ(persistent("Ban(Clone)"), nullptr);
    EXPECT_EQ(loaded("Big(Clone)"), nullptr);
    EXPECT_EQ(loaded("Inhouse_Ads(Clone)"), nullptr);
    EXPECT_EQ(network().visibleBannerCount(), 1u) << "the network banner already up is not hidden";
    auto view = d.bannerView;
    // The saved view is compared with the field after this request: with "banner" now 0 the
    // request leaves the existing view in place.
    AddsCalling::Top_Banner();
    EXPECT_EQ(d.bannerView, view) << "mode 0 makes no new view";
}

TEST_F(InHouse, ThePanelPageAsksForAnInterstitialEachTimeItOpensInItsScene) {
    scene("NativeAdScene", 7);
    holder();
    GameObject* ban = persistent("Ban(Clone)");
    // Closing the holder would set this to 1, but here the holder stays open, so the test sets it
    // by hand.
    setFlag("POP", 1);
    run(0.5);
    GameObject& page = engine.createObject("Page");
    // Switched off before the component is added, so that the first setActive(true) in the loop is
    // the first time the page opens.
    page.setActive(false);
    page.addComponent<NativeAdsController>();
    for (int open = 0; open < 2; ++open) {
        page.setActive(true);
        EXPECT_EQ(flag("PBFO"), 1);
        // The banner's canvas moves to order 2 while the page is open and to -10 when it closes,
        // in step with the strip going on and off.
        EXPECT_EQ(ban->getComponent<Canvas>()->sortOrder, 2);
        EXPECT_TRUE(ban->child(0)->activeSelf());
        EXPECT_TRUE(network().onScreenKind()) << "opening " << open;
        EXPECT_TRUE(AdmobScript::instance->NativebannerView);
        network().closeOnScreen();
        page.setActive(false);
        EXPECT_EQ(flag("PBFO"), 0);
        EXPECT_EQ(ban->getComponent<Canvas>()->sortOrder, -10);
        EXPECT_FALSE(ban->child(0)->activeSelf());
        // Opening the page used up the loaded ad. Half a second lets its replacement load, so the
        // next opening has one to show.
        run(0.5);
    }
}

TEST_F(InHouse, TheSecondPartIsRevealedOnceTheBannerExists) {
    GameObject& watcher = engine.createObject("Watcher");
    watcher.addComponent<GoAwayAtEscapeKey>();
    frames(3);
    EXPECT_EQ(flag("refresh"), 0) << "waits for the banner";
    GameObject& ban = inHouseBanner();
    // The helper makes this child active, so it is switched off first; otherwise the check below
    // would pass with nothing revealed.
    ban.child(1)->setActive(false);
    frames(1);
    EXPECT_TRUE(ban.child(1)->activeSelf());
    EXPECT_EQ(flag("refresh"), 1);
    // With "refresh" already 1 the watcher must leave the child as it is, even though it still
    // runs each frame.
    ban.child(1)->setActive(false);
    frames(2);
    EXPECT_FALSE(ban.child(1)->activeSelf()) << "once per launch";

    // The same component on an object of this name switches that object off, where the watcher
    // above stayed on.
    GameObject& item = engine.createObject("Big Image AppItem");
    item.addComponent<GoAwayAtEscapeKey>();
    frames(1);
    EXPECT_FALSE(item.activeSelf());
}

TEST_F(InHouse, TheBigImageBringsUpAnAlreadyShownPanelAlways) {
    GameObject& complete = engine.createObject("IH_Complete");
    for (const char* name : {"A", "Panel", "C", "Shade"}) complete.createChild(name).setActive(false);
    // Child 1 is the panel already shown. With it on, opening the image must also bring up child
    // 3.
    complete.child(1)->setActive(true);
    GameObject& image = engine.createObject("Image");
    image.setActive(false);
    auto& controller = image.addComponent<BigImageController>();
    int shown = 0;
    // Thirty openings, each starting with child 3 off, show that the result is the same every time
    // and not just on some of them. Adding the bool counts 1 for each opening that worked.
    for (int i = 0; i < 30; ++i) {
        complete.child(3)->setActive(false);
        image.setActive(true);
        EXPECT_EQ(controller.mine, 1);
        shown += complete.child(3)->activeSelf();
        image.setActive(false);
    }
    EXPECT_EQ(shown, 30);
}

TEST_F(InHouse, ListItemsGoInFamilyModeAndNamedOnesShowTheirThirdChild) {
    for (int family : {0, 1}) {
        setFlag("IsFamily", family);
        GameObject& item = engine.createObject("ScrollView icon");
        for (const char* name : {"A", "B", "Badge"}) item.createChild(name).setActive(false);
        item.addComponent<DOYU1>();
        // In family mode the item is destroyed within the next frame, so it is watched through a
        // Ref, which then turns empty. In the other mode it survives and its child at index 2 is
        // switched on.
        Ref<GameObject> alive = &item;
        frames(1);
        EXPECT_EQ(!alive, family == 1);
        if (alive) {
            EXPECT_TRUE(alive->child(2)->activeSelf());
        }
    }
}

}  // namespace
}  // namespace pd
