/*
 * Builds each pop-up as a small tree of UI objects: a root with the canvas and the PopupDialog, a
 * backdrop, and a window holding two texts and a row of buttons. The show functions differ in the
 * kind, the choices and the listener list they pass to build(). Buttons and backdrop call the
 * dialog, which reports the result to that list. The lists belong to the kind, not to one pop-up,
 * so subscribers stay on from one pop-up to the next.
 */
#include "engine/services/popups/NativePopups.h"

#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/popups/PopupDialog.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace pd {
namespace {

constexpr int kUiLayer = 5;

GameObject& element(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    GameObject& o = parent.createChild(name);
    o.setLayer(kUiLayer);
    o.addComponent<RectTransform>().place({0.5f, 0.5f}, position, size);
    return o;
}

void label(GameObject& parent, const std::string& name, const std::string& content, Vec2 position, Vec2 size,
           int fontSize) {
    Text& t = element(parent, name, position, size).addComponent<Text>();
    t.text = content;
    t.fontSize = fontSize;
    t.color = Color(0.1f, 0.1f, 0.12f);
}

void choice(GameObject& window, PopupDialog& dialog, const std::string& name, const std::string& caption, float x,
            PopupResult result) {
    GameObject& o = element(window, name, {x, -120}, {180, 70});
    o.addComponent<Image>().color = Color(0.15f, 0.35f, 0.75f);
    // `result` is captured by value because the press comes long after this function returns. The
    // dialog is captured by reference, so it must live as long as the button; both belong to the
    // same tree.
    o.addComponent<Button>().onClick.persistent().add(dialog, [&dialog, result] { dialog.choose(result); },
                                                      popupResultName(result));
    Text& t = element(o, "Text", {0, 0}, {180, 70}).addComponent<Text>();
    t.text = caption;
    t.fontSize = 26;
}

struct Choice {
    std::string name;
    std::string caption;
    PopupResult result;
};

GameObject& build(PopupDialog::Kind kind, PopupListeners& listeners, const std::string& title,
                  const std::string& message, const std::vector<Choice>& choices, std::string link = {}) {
    Engine& engine = Engine::current();
    engine.beginBuild();
    GameObject& root = engine.createObject("NativePopup");
    root.setLayer(kUiLayer);
    root.addComponent<Canvas>().sortOrder = NativePopups::kSortOrder;
    root.addComponent<RectTransform>().stretch();
    PopupDialog& dialog = root.addComponent<PopupDialog>();
    dialog.kind = kind;
    dialog.link = std::move(link);
    dialog.setListeners(listeners);

    // A tap beside the window dismisses it, as on the phone.
    GameObject& backdrop = root.createChild("Backdrop");
    backdrop.setLayer(kUiLayer);
    backdrop.addComponent<RectTransform>().stretch();
    backdrop.addComponent<Image>().color = Color(0, 0, 0, 0.55f);
    // Close() reports Closed, so listeners can tell a dismissal from a pressed button.
    backdrop.addComponent<Button>().onClick.persistent().add(dialog, &PopupDialog::Close);

    GameObject& window = element(root, "Window", {0, 0}, {720, 380});
    window.addComponent<Image>().color = Color(0.96f, 0.96f, 0.94f);
    label(window, "Title", title, {0, 130}, {660, 60}, 36);
    label(window, "Message", message, {0, 30}, {660, 120}, 26);
    float width = 220.0f;
    // Centres the row around x = 0: two buttons sit at -110 and 110, three at -220, 0 and 220.
    // Each is 180 wide, so three span 620 of the window's 720; a fourth would not fit. The list
    // must not be empty, since size() - 1 is unsigned.
    float x = -width * static_cast<float>(choices.size() - 1) / 2.0f;
    for (const Choice& c : choices) {
        choice(window, dialog, c.name, c.caption, x, c.result);
        x += width;
    }
    engine.endBuild();
    engine.dontDestroyOnLoad(root);
    return root;
}

}  // namespace

GameObject& NativePopups::showRatePopup(const RatePopupTexts& texts) {
    std::vector<Choice> choices{{"RateButton", texts.rateButton, PopupResult::Rated},
                                {"LaterButton", texts.laterButton, PopupResult::Remind}};
    // A third choice also shifts the others, because build() centres the row: the rate button
    // moves from -110 to -220.
    if (!texts.declineButton.empty()) choices.push_back({"DeclineButton", texts.declineButton, PopupResult::Declined});
    return build(PopupDialog::Kind::Rate, rateCompleted(), texts.title, texts.message, choices, texts.link);
}

GameObject& NativePopups::showMessage(const std::string& title, const std::string& message, const std::string& button) {
    return build(PopupDialog::Kind::Message, messageCompleted(), title, message, {{"OkButton", button, PopupResult::Ok}});
}

// A listener of this kind must expect Closed besides Yes and No. The returned root is destroyed
// once a choice is made, so don't keep the reference beyond that.
GameObject& NativePopups::showDialog(const std::string& title, const std::string& message,
                                     const std::string& yesButton, const std::string& noButton) {
    return build(PopupDialog::Kind::Dialog, dialogCompleted(), title, message,
                 {{"YesButton", yesButton, PopupResult::Yes}, {"NoButton", noButton, PopupResult::No}});
}

PopupListeners& NativePopups::rateCompleted() {
    // Created on first use and kept until the program ends, so listeners can subscribe before a
    // pop-up exists and open dialogs can hold a plain pointer to it.
    static PopupListeners listeners;
    return listeners;
}

PopupListeners& NativePopups::messageCompleted() {
    static PopupListeners listeners;
    return listeners;
}

PopupListeners& NativePopups::dialogCompleted() {
    static PopupListeners listeners;
    return listeners;
}

}  // namespace pd
