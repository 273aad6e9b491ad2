/*
 * Popups are opened through static calls, their buttons are pressed in code, and the results are
 * collected from subscriptions. Each kind of popup has its own completion event, and a press sends
 * one result to that event and closes the popup. Popups live as roots of the engine's persistent
 * scene, which is why they outlast a scene change. Closing takes effect over a frame, so the tests
 * step the engine before they look for the popup to be gone.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/services/popups/NativePopups.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"

namespace pd {
namespace {

class NativePopupsTest : public ::testing::Test {
protected:
    NativePopupsTest() { Log::setEcho(false); }
    // The backdrop is a direct child of the popup, while the choices sit under its window. A
    // choice that was left out gives null, which the empty decline text test relies on.
    static Button* choiceOf(GameObject& popup, const std::string& name) {
        if (name == "Backdrop") return popup.findChild("Backdrop")->getComponent<Button>();
        GameObject* o = popup.findChild("Window")->findChild(name);
        return o ? o->getComponent<Button>() : nullptr;
    }
    bool onScreen() {
        // A destroyed root may still be listed until the frame ends, so it is not counted as being
        // on screen.
        for (const auto& root : engine.scenes().persistentScene().roots())
            if (!root->isDestroyed() && root->name() == "NativePopup") return true;
        return false;
    }
    Engine engine;
};

TEST_F(NativePopupsTest, EachButtonReportsItsResultToTheListenersOfItsKindAndCloses) {
    enum class Kind { Rate, Message, Dialog };
    struct Case {
        Kind kind;
        const char* button;
        PopupResult result;
    };
    const Case cases[] = {
        {Kind::Rate, "RateButton", PopupResult::Rated},     {Kind::Rate, "LaterButton", PopupResult::Remind},
        {Kind::Rate, "DeclineButton", PopupResult::Declined}, {Kind::Rate, "Backdrop", PopupResult::Closed},
        {Kind::Message, "OkButton", PopupResult::Ok},       {Kind::Message, "Backdrop", PopupResult::Closed},
        {Kind::Dialog, "YesButton", PopupResult::Yes},      {Kind::Dialog, "NoButton", PopupResult::No},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        std::vector<std::string> heard;
        // Tags each result with the event it came through, such as "rate:" and then the result's
        // name, so a result sent to the wrong kind shows up in heard. The inner function copies
        // who, since the parameter is gone by the time a button is pressed.
        auto listen = [&heard](const char* who) {
            return [&heard, who](PopupResult r) { heard.push_back(std::string(who) + ":" + popupResultName(r)); };
        };
        // The subscriptions must be held in variables: each lasts as long as its handle, and these
        // end with the loop pass, before heard goes away.
        PopupSubscription rate = NativePopups::rateCompleted().subscribe(listen("rate"));
        PopupSubscription message = NativePopups::messageCompleted().subscribe(listen("message"));
        PopupSubscription dialog = NativePopups::dialogCompleted().subscribe(listen("dialog"));
        // The engine is shared by all the cases and its list of opened addresses grows, so the
        // check below compares with this count.
        std::size_t urls = engine.platform().openedURLs().size();
        GameObject* popup = nullptr;
        const char* who = "";
        if (c.kind == Kind::Rate) {
            popup = &NativePopups::showRatePopup({"Title", "Message", "Rate", "Later", "Never", "https://store/x"});
            who = "rate";
        } else if (c.kind == Kind::Message) {
            popup = &NativePopups::showMessage("Title", "Message", "Retry");
            who = "message";
        } else {
            popup = &NativePopups::showDialog("Title", "Message", "Yes", "No");
            who = "dialog";
        }
        EXPECT_EQ(popup->getComponent<Canvas>()->sortOrder, NativePopups::kSortOrder);
        Button* choice = choiceOf(*popup, c.button);
        ASSERT_NE(choice, nullptr);
        ASSERT_TRUE(choice->press());
        // The popup still exists until the engine steps, so a second press can reach the button;
        // heard must still hold a single entry.
        choice->press();  // a second press in the same frame changes nothing
        EXPECT_EQ(heard, std::vector<std::string>{std::string(who) + ":" + popupResultName(c.result)});
        // Rating is the one answer that opens the store address; later, decline and the backdrop
        // leave the list as it was.
        EXPECT_EQ(engine.platform().openedURLs().size(), urls + (c.result == PopupResult::Rated ? 1 : 0));
        engine.step(1.0 / 60);
        EXPECT_FALSE(onScreen());
    }
}

TEST_F(NativePopupsTest, AnEmptyDeclineTextLeavesTheButtonOut) {
    GameObject& popup = NativePopups::showRatePopup({"T", "M", "Rate Now", "Later", "", "https://store/x"});
    EXPECT_NE(choiceOf(popup, "RateButton"), nullptr);
    EXPECT_NE(choiceOf(popup, "LaterButton"), nullptr);
    EXPECT_EQ(choiceOf(popup, "DeclineButton"), nullptr);
    EXPECT_EQ(popup.findChild("Window")->findChild("RateButton")->findChild("Text")->getComponent<Text>()->text,
              "Rate Now");
}

TEST_F(NativePopupsTest, ASubscriptionEndsWithItsOwner) {
    int calls = 0;
    {
        PopupSubscription s = NativePopups::dialogCompleted().subscribe([&](PopupResult) { ++calls; });
        // Moving hands the subscription over and leaves s inactive, so it ends once, when moved
        // goes out of scope. That happens before the press below, and calls stays 0.
        PopupSubscription moved = std::move(s);
        EXPECT_FALSE(s.active());
        EXPECT_TRUE(moved.active());
    }
    GameObject& popup = NativePopups::showDialog("T", "M", "Yes", "No");
    choiceOf(popup, "YesButton")->press();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(NativePopups::dialogCompleted().count(), 0u);
}

TEST_F(NativePopupsTest, ADialogStaysUpAcrossASceneChange) {
    engine.scenes().registerScene("One", 0, [](Scene& s) { s.createRoot("A"); });
    engine.scenes().registerScene("Two", 1, [](Scene& s) { s.createRoot("B"); });
    engine.scenes().loadScene(0);
    engine.scenes().endOfFrame();
    // Empty until an answer arrives, so a popup that closed without reporting would not pass for
    // one that did.
    std::optional<PopupResult> result;
    PopupSubscription s = NativePopups::messageCompleted().subscribe([&](PopupResult r) { result = r; });
    // Shown while scene "One" is loaded. The change to "Two" and a full step follow before the
    // button is pressed through this same reference.
    GameObject& popup = NativePopups::showMessage("T", "M", "OK");
    engine.scenes().loadScene("Two");
    engine.step(1.0 / 60);
    ASSERT_TRUE(onScreen());
    choiceOf(popup, "OkButton")->press();
    EXPECT_EQ(result, PopupResult::Ok);
}

}  // namespace
}  // namespace pd
