/*
 * Tests small screen components one at a time on a bare engine, without the game's registered
 * scenes. Each test builds just the objects its component needs, steps frames of 1/60 s and reads
 * the result from objects, store, log or platform. Popups are created in the persistent scene, so
 * helpers look for them there by name. Effects that happen once per run or launch rest on a static
 * flag or a store key, which the tests set up explicitly.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/screens/ButtonEventsAssign.h"
#include "game/screens/InternetChecker.h"
#include "game/screens/PopupView.h"
#include "game/screens/disable_em.h"
#include "game/screens/disapleit.h"

namespace pd {
namespace {

class SmallScreenComponents : public ::testing::Test {
protected:
    SmallScreenComponents() {
        Log::setEcho(false);
        // This flag is static and outlives the engine of each test. Without the reset, a
        // connection loss shown in one test would suppress the message in the next.
        PopupView::internet = true;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.step(1.0 / 60);
    }
    std::vector<GameObject*> popups() {
        std::vector<GameObject*> out;
        // A popup that has been destroyed can still be listed among the roots, so it is skipped.
        // The returned pointers are borrowed from the scene and should be fetched again after a
        // step that may remove a popup.
        for (const auto& root : engine.scenes().persistentScene().roots())
            if (!root->isDestroyed() && root->name() == "NativePopup") out.push_back(root.get());
        return out;
    }
    std::string popupText(GameObject& popup, const char* element) {
        return popup.findChild("Window")->findChild(element)->getComponent<Text>()->text;
    }
    void press(GameObject& popup, const char* name) {
        ASSERT_TRUE(popup.findChild("Window")->findChild(name)->getComponent<Button>()->press());
    }

    Engine engine;
};

TEST_F(SmallScreenComponents, AOneShotButtonArmedTwiceServesOnePress) {
    GameObject& offer = engine.createObject("Offer");
    Button& button = offer.addComponent<Button>();
    int sceneRuns = 0, armedRuns = 0;
    // Listeners added here stand for those wired in the scene. They are counted apart from the
    // armed ones, because disarming must remove only the latter.
    button.onClick.persistent().add([&] { ++sceneRuns; });
    offer.setActive(false);
    auto& assign = engine.createObject("Binder").addComponent<ButtonEventsAssign>();
    assign.Button = &button;
    assign.OnButtonClick.add([&] { ++armedRuns; });

    assign.AssignEvents();
    // The second arming has to replace the first, not add to it; otherwise a single press would
    // run the armed listener twice.
    assign.AssignEvents();
    EXPECT_TRUE(offer.activeSelf());
    EXPECT_TRUE(button.press());
    EXPECT_EQ(armedRuns, 1);
    EXPECT_EQ(sceneRuns, 1) << "the scene's own listeners stay";
    EXPECT_FALSE(offer.activeSelf());

    // The served press hid the object, so it is shown again by hand. Pressing it without a new
    // arming must leave the count at 1.
    offer.setActive(true);
    button.press();
    EXPECT_EQ(armedRuns, 1) << "each arming serves exactly one press";

    assign.AssignEvents();
    // Cancelling takes back the pending arming and hides the object, so a later press finds
    // nothing armed.
    assign.CancelAssignEvents();
    EXPECT_FALSE(offer.activeSelf());
    offer.setActive(true);
    button.press();
    EXPECT_EQ(armedRuns, 1);
}

TEST_F(SmallScreenComponents, AssigningWithoutAButtonSaysSoAndRunsNothing) {
    auto& assign = engine.createObject("Binder").addComponent<ButtonEventsAssign>();
    int runs = 0;
    assign.OnButtonClick.add([&] { ++runs; });
    std::size_t mark = Log::lineCount();
    assign.AssignEvents();
    assign.CancelAssignEvents();
    EXPECT_TRUE(Log::containsSince("Button Not Assigned", mark));
    EXPECT_EQ(runs, 0);
}

TEST_F(SmallScreenComponents, TheBannerLayoutStepRunsOncePerLaunch) {
    GameObject& banner = engine.createObject("Ban(Clone)");
    Canvas& canvas = banner.addComponent<Canvas>();
    canvas.sortOrder = 5;
    auto chain = [&](const std::string& name) -> GameObject& {
        GameObject& top = engine.createObject(name);
        // The component sits three levels below the top, D to C to B to the named object, because
        // it hides its third ancestor.
        top.createChild("B").createChild("C").createChild("D").addComponent<disapleit>();
        return top;
    };
    // 0 means the layout step is still due; running it turns the key to 1, which later instances
    // read as done.
    engine.store().setInt("disapleit", 0);
    GameObject& first = chain("First");
    step();
    EXPECT_EQ(canvas.sortOrder, -10);
    EXPECT_EQ(engine.store().getInt("disapleit"), 1);
    // 1 + 55 = 56 frames stay below the 60 of one second; the six that follow reach 62 and let the
    // delayed part run.
    for (int i = 0; i < 55; ++i) step();
    EXPECT_EQ(canvas.sortOrder, -10) << "behind everything for one second";
    EXPECT_TRUE(first.activeSelf());
    step(6);
    EXPECT_EQ(canvas.sortOrder, 2);
    EXPECT_FALSE(first.activeSelf()) << "the third ancestor is hidden";

    GameObject& second = chain("Second");
    // 90 frames would be enough for the whole one-second sequence, so unchanged values show that
    // it never began for the second chain.
    step(90);
    EXPECT_EQ(canvas.sortOrder, 2);
    EXPECT_TRUE(second.activeSelf());
}

TEST_F(SmallScreenComponents, TheLayoutStepWaitsForABanner) {
    engine.store().setInt("disapleit", 0);
    // The chain is complete but there is no banner object, so the key must stay 0; marking the
    // step as done here would lose it for a banner that comes later.
    engine.createObject("Top").createChild("B").createChild("C").createChild("D").addComponent<disapleit>();
    step(90);
    EXPECT_EQ(engine.store().getInt("disapleit"), 0) << "still due when a banner appears";
}

TEST_F(SmallScreenComponents, ASelfHidingObjectHidesWhenItStarts) {
    GameObject& hint = engine.createObject("Hint");
    hint.addComponent<disable_em>();
    EXPECT_TRUE(hint.activeSelf());
    step();
    EXPECT_FALSE(hint.activeSelf());
}

TEST_F(SmallScreenComponents, TheNoConnectionPanelFollowsEveryChange) {
    GameObject& panel = engine.createObject("NoInternet");
    auto& checker = engine.createObject("Checker").addComponent<InternetChecker>();
    checker.internetPanel = &panel;
    Platform& platform = engine.platform();
    // The sequence loses, regains, loses and regains the connection, so the panel has to both
    // appear and disappear more than once. Either kind of connection counts as online.
    for (auto reach : {NetworkReachability::NotReachable, NetworkReachability::ViaCarrier,
                       NetworkReachability::NotReachable, NetworkReachability::ViaLocalArea}) {
        platform.reachability = reach;
        step();
        EXPECT_EQ(panel.activeSelf(), reach == NetworkReachability::NotReachable);
    }
    checker.QuitGame();
    EXPECT_TRUE(platform.quitRequested);
}

TEST_F(SmallScreenComponents, TheNoInternetMessageShowsOncePerRun) {
    engine.createObject("Popups").addComponent<PopupView>();
    step();
    EXPECT_TRUE(popups().empty());
    engine.platform().reachability = NetworkReachability::NotReachable;
    step();
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(popupText(*popups()[0], "Title"), "No Internet!");
    EXPECT_EQ(popupText(*popups()[0], "Message"), "Please connect to internet and try again.");
    std::size_t mark = Log::lineCount();
    // The press only has to log at once; the popup is looked for again after a frame, when its
    // removal has taken effect.
    press(*popups()[0], "OkButton");
    EXPECT_TRUE(Log::containsSince("Ok button Clicked", mark));
    step();
    EXPECT_TRUE(popups().empty());

    // One connected frame lies between the two losses, so a check that merely remembered the
    // previous frame would show the message again.
    engine.platform().reachability = NetworkReachability::ViaLocalArea;
    step();
    engine.platform().reachability = NetworkReachability::NotReachable;
    step(5);
    EXPECT_TRUE(popups().empty()) << "the second loss shows nothing";
}

TEST_F(SmallScreenComponents, TheRatePopUpOpensTwoSecondsInOnlyWhenThePromotionClosedAndNeverInANeutralBuild) {
    struct Case {
        int pop, mgru, amazon;
        bool opens;
        const char* link;
    };
    // POP must be 1 and MGRU 0 for the popup to open. AmazonAds has no say in that; it only
    // selects which store link the rate button opens.
    for (const Case& c : {Case{1, 0, 0, true, "https://play.google.com/store/apps/details?id=com.policeday.game"},
                          Case{1, 0, 1, true, "amzn://apps/android?p=com.policeday.game"},
                          Case{1, 1, 0, false, ""}, Case{0, 0, 0, false, ""}}) {
        SCOPED_TRACE("POP " + std::to_string(c.pop) + " MGRU " + std::to_string(c.mgru));
        // Every case gets its own engine, so neither store values, elapsed time nor opened links
        // carry over from the case before.
        Engine run;
        run.store().setInt("POP", c.pop);
        run.store().setInt("MGRU", c.mgru);
        run.store().setInt("AmazonAds", c.amazon);
        run.createObject("Popups").addComponent<PopupView>();
        auto rateShown = [&] {
            for (const auto& root : run.scenes().persistentScene().roots())
                if (!root->isDestroyed() && root->name() == "NativePopup") return root.get();
            // The cast gives both return statements the same type, which a lambda with a deduced
            // return type requires.
            return static_cast<GameObject*>(nullptr);
        };
        // 119 frames are one short of the 120 that make two seconds. The next 200 go well past it,
        // so the cases that expect no popup also rule out a late one.
        for (int i = 0; i < 119; ++i) run.step(1.0 / 60);
        EXPECT_EQ(rateShown(), nullptr);
        for (int i = 0; i < 200; ++i) run.step(1.0 / 60);
        GameObject* popup = rateShown();
        ASSERT_EQ(popup != nullptr, c.opens);
        if (!popup) continue;
        EXPECT_EQ(popup->findChild("Window")->findChild("Title")->getComponent<Text>()->text, "Like this game?");
        EXPECT_EQ(popup->findChild("Window")->findChild("DeclineButton"), nullptr);
        std::size_t mark = Log::lineCount();
        ASSERT_TRUE(popup->findChild("Window")->findChild("RateButton")->getComponent<Button>()->press());
        EXPECT_TRUE(Log::containsSince("Rate Button pressed", mark));
        ASSERT_EQ(run.platform().openedURLs().size(), 1u);
        EXPECT_EQ(run.platform().openedURLs()[0], c.link);
    }
}

}  // namespace
}  // namespace pd
