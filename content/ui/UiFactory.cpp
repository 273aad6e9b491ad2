/*
 * Builds interface objects on layer 5, each with a RectTransform that is either placed at an
 * anchor or stretched over its parent. The builders stack: button, image, slider and inputField
 * start from box, while modal and loadingPanel start from panel, and each then adds components or
 * children or adjusts the Image already there. Child names matter, because later steps find their
 * target by them: addIcon looks for "Text", the label that button creates.
 */
#include "content/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ModalPanel.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"

#include <algorithm>
#include <map>

namespace pd::ui {

namespace {

// Common controls carry an icon beside their word, found by the word.
const std::map<std::string, const char*>& iconsByLabel() {
    namespace i = theme::icon;
    // The keys must match the label passed to button() exactly, case included. A label that is not
    // listed simply gets no icon.
    static const std::map<std::string, const char*> icons{
        {"Play", i::kPlay},          {"More Games", i::kApps},    {"Rate Us", i::kStar},
        {"Privacy Policy", i::kPrivacy}, {"Language", i::kLanguage}, {"Sound Off", i::kSoundOff},
        {"Sound On", i::kSoundOn},   {"Free Cash", i::kVideo},    {"Close", i::kClose},
        {"Menu", i::kHome},          {"Restart", i::kRestart},    {"Pause", i::kPause},
        {"Skip", i::kSkip},          {"Task", i::kTask},          {"Action", i::kHand},
        {"Open", i::kDoor},          {"Exit car", i::kCar},       {"Run", i::kRun},
        {"Lights", i::kLight},       {"Next", i::kSkip},          {"Resume", i::kPlay},
        {"Extra time", i::kTime},    {"Back", i::kBack},          {"Wear", i::kShirt},
        {"Buy", i::kCart},           {"OK", i::kCheck},           {"Done", i::kCheck},
        {"Unlock", i::kLock},        {"Quit", i::kClose},         {"Watch a video to unlock", i::kVideo},
    };
    return icons;
}

}  // namespace

// Sizes the glyph from the button's height and moves the label by the same measure. For a button
// 80 high, side is 80 * 0.55 = 44: the icon sits at x = kGap + 26, the label shifts right by 22 +
// kGap / 2 and becomes narrower by 44 + 2.5 * kGap.
void addIcon(Button& button, const char* glyph, Color color) {
    GameObject& o = button.gameObject();
    auto* frame = o.getComponent<RectTransform>();
    // With no RectTransform to read, the height counts as 60, which gives a side of 33.
    float height = frame ? frame->sizeDelta.y : 60.0f;
    // The limits take over at the ends: a button 40 high or less gets a side of 22, one of about
    // 88 or more gets 48.
    float side = std::clamp(height * 0.55f, 22.0f, 48.0f);
    Text& icon = text(o, "Icon", glyph, kLeft, {theme::kGap + side * 0.5f + 4.0f, 0}, {side, side},
                      static_cast<int>(side), color);
    // Has to follow text(), which picks a lettering font by size; the glyph needs the icon font.
    icon.font = TextFont::Icon;
    // The word moves over to make room.
    if (GameObject* label = o.findChild("Text"))
        if (auto* r = label->getComponent<RectTransform>()) {
            // Stretching comes first, because the negative sizeDelta.x below is a margin taken off
            // the button's width, not a width of its own.
            r->stretch();
            r->anchoredPosition.x = side * 0.5f + theme::kGap * 0.5f;
            r->sizeDelta.x = -(side + theme::kGap * 2.5f);
        }
}

// Makes a scene root instead of a child, so this is where a screen's tree begins; the other
// builders need a parent.
GameObject& canvas(Scene& scene, const std::string& name, int sortOrder) {
    GameObject& root = scene.createRoot(name);
    root.setLayer(5);
    root.addComponent<Canvas>().sortOrder = sortOrder;
    root.addComponent<RectTransform>().stretch();
    return root;
}

// Takes its extent from the parent, unlike box, and leaves the Image's corner radius at its
// default.
GameObject& panel(GameObject& parent, const std::string& name, Color background, bool active) {
    GameObject& o = parent.createChild(name);
    o.setLayer(5);
    o.addComponent<RectTransform>().stretch();
    o.addComponent<Image>().color = background;
    o.setActive(active);
    return o;
}

// The object is already inactive when ModalPanel is added, so that component's awake waits until
// the dialog is first opened.
GameObject& modal(GameObject& parent, const std::string& name, Color shade) {
    GameObject& o = panel(parent, name, shade, false);
    o.addComponent<ModalPanel>();
    return o;
}

// The corner radius is held to 30% of the shorter side, so a 320 by 50 strip gets at most 15 even
// if kPanelCorner is larger.
GameObject& box(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                Color background) {
    GameObject& o = parent.createChild(name);
    o.setLayer(5);
    o.addComponent<RectTransform>().place(anchor, position, size);
    Image& image = o.addComponent<Image>();
    image.color = background;
    // Panels and badges are rounded; only full-screen shades stay square.
    if (size.x < kVirtualWidth || size.y < kVirtualHeight)
        image.cornerRadius = std::min(theme::kPanelCorner, std::min(size.x, size.y) * 0.3f);
    return o;
}

GameObject& group(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = parent.createChild(name);
    o.setLayer(5);
    o.addComponent<RectTransform>().place(anchor, position, size);
    return o;
}

// The font follows from the size alone; a caller that needs another one sets it on the returned
// Text, as the icon builders do.
Text& text(GameObject& parent, const std::string& name, const std::string& content, Vec2 anchor, Vec2 position,
           Vec2 size, int fontSize, Color color) {
    GameObject& o = parent.createChild(name);
    o.setLayer(5);
    o.addComponent<RectTransform>().place(anchor, position, size);
    Text& t = o.addComponent<Text>();
    t.text = content;
    t.fontSize = fontSize;
    t.color = color;
    // Titles and big numbers take the rounded display font.
    if (fontSize >= theme::kHeading) t.font = TextFont::Title;
    return t;
}

Button& button(GameObject& parent, const std::string& name, const std::string& label, Vec2 anchor, Vec2 position,
               Vec2 size, Color background) {
    GameObject& o = box(parent, name, anchor, position, size, background);
    Image& face = *o.getComponent<Image>();
    // Replaces the panel radius that box has just set, so a button's rounding depends on its
    // height alone.
    face.cornerRadius = size.y * theme::kCornerShare;
    face.shadow = true;
    Button& b = o.addComponent<Button>();
    // A button 80 high gives 28.8, cut to 28, which is then held between kSmall and kBody + 2.
    int fontSize = std::clamp(static_cast<int>(size.y * 0.36f), theme::kSmall, theme::kBody + 2);
    Text& t = text(o, "Text", label, kCenter, {}, size, fontSize);
    // The label covers the whole button from here on, in place of the fixed size passed to text().
    t.gameObject().getComponent<RectTransform>()->stretch();
    auto icon = iconsByLabel().find(label);
    // Runs after the label exists, since addIcon has to move it. A "Close" button 100 wide stays
    // without an icon and keeps its full width for the word.
    if (icon != iconsByLabel().end() && size.x >= 120.0f) addIcon(b, icon->second);
    return b;
}

// The coin is a glyph, not a sprite: its side doubles as the font size and its gold is the text
// colour.
Text& coinIcon(GameObject& parent, Vec2 anchor, Vec2 position, float side) {
    Text& coin = text(parent, "Coin", theme::icon::kCoin, anchor, position, {side, side}, static_cast<int>(side), theme::kGold);
    coin.font = TextFont::Icon;
    return coin;
}

// The tint becomes the colour of box's Image, and the picture keeps the rounded corners box gives
// to anything smaller than the full screen.
Image& image(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor, Vec2 position,
             Vec2 size, Color tint) {
    GameObject& o = box(parent, name, anchor, position, size, tint);
    Image& i = *o.getComponent<Image>();
    i.sprite = sprite;
    return i;
}

Slider& slider(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = box(parent, name, anchor, position, size, Color(0.2f, 0.2f, 0.2f));
    return o.addComponent<Slider>();
}

InputField& inputField(GameObject& parent, const std::string& name, const std::string& placeholder, Vec2 anchor,
                       Vec2 position, Vec2 size) {
    GameObject& o = box(parent, name, anchor, position, size, Color::white());
    InputField& f = o.addComponent<InputField>();
    f.placeholder = placeholder;
    return f;
}

LoadingPanel loadingPanel(GameObject& parent, bool withSlider) {
    GameObject& p = panel(parent, "Loading", Color(0.05f, 0.08f, 0.15f), false);
    p.getComponent<Image>()->color = theme::kWindow;
    // localizedLoadingPanel finds this text by the name "Title" to translate it.
    text(p, "Title", "Loading", kCenter, {0, 80}, {600, 80}, 48);
    Text& percent = text(p, "LoadingText", "0 %", kCenter, {0, 0}, {400, 60}, 36);
    // Stays null when no slider is asked for, so code using LoadingPanel::slider has to check it.
    Slider* bar = withSlider ? &slider(p, "LoadingSlider", kCenter, {0, -70}, {600, 24}) : nullptr;
    // These pointers only borrow the objects, which live in the parent's tree, and are valid no
    // longer than they are.
    return {&p, &percent, bar};
}

}  // namespace pd::ui
