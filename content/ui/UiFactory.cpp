/*
 * Builds the interface out of nested objects, each on layer 5 with a RectTransform added before
 * its graphic or control. box() is the common base: button, image, slider and inputField call it
 * for their background and then add or adjust one component. canvas() starts a tree in a scene,
 * and the others hang a child under the parent they are given. The returned references point into
 * that tree, which keeps ownership, so callers must not hold them past the object's destruction.
 */
#include "content/ui/UiFactory.h"

#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace pd::ui {

GameObject& canvas(Scene& scene, const std::string& name, int sortOrder) {
    GameObject& root = scene.createRoot(name);
    root.setLayer(5);
    root.addComponent<Canvas>().sortOrder = sortOrder;
    root.addComponent<RectTransform>().stretch();
    return root;
}

GameObject& panel(GameObject& parent, const std::string& name, Color background, bool active) {
    GameObject& o = parent.createChild(name);
    o.setLayer(5);
    o.addComponent<RectTransform>().stretch();
    o.addComponent<Image>().color = background;
    o.setActive(active);
    return o;
}

GameObject& box(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size,
                Color background) {
    GameObject& o = parent.createChild(name);
    o.setLayer(5);
    o.addComponent<RectTransform>().place(anchor, position, size);
    o.addComponent<Image>().color = background;
    return o;
}

// With the default arguments the group is placed at the parent's centre at 1280 by 720; that size
// is fixed, unlike the stretched canvas and panel.
GameObject& group(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = parent.createChild(name);
    o.setLayer(5);
    o.addComponent<RectTransform>().place(anchor, position, size);
    return o;
}

Text& text(GameObject& parent, const std::string& name, const std::string& content, Vec2 anchor, Vec2 position,
           Vec2 size, int fontSize, Color color) {
    GameObject& o = parent.createChild(name);
    o.setLayer(5);
    o.addComponent<RectTransform>().place(anchor, position, size);
    Text& t = o.addComponent<Text>();
    t.text = content;
    t.fontSize = fontSize;
    t.color = color;
    return t;
}

Button& button(GameObject& parent, const std::string& name, const std::string& label, Vec2 anchor, Vec2 position,
               Vec2 size, Color background) {
    GameObject& o = box(parent, name, anchor, position, size, background);
    Button& b = o.addComponent<Button>();
    Text& t = text(o, "Text", label, kCenter, {}, size, 26);
    // The label is created at the button's size and then stretched over it. The result is used
    // without a null check because text() has just added the RectTransform.
    t.gameObject().getComponent<RectTransform>()->stretch();
    return b;
}

Image& image(GameObject& parent, const std::string& name, const std::string& sprite, Vec2 anchor, Vec2 position,
             Vec2 size, Color tint) {
    GameObject& o = box(parent, name, anchor, position, size, tint);
    // box() has already added the Image, with the tint as its colour, so the pointer is not null
    // and only the sprite is left to set.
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

// The panel starts inactive, so the caller has to show it. The pointers returned are not owned,
// and the slider one is null unless withSlider is true, so check it before moving the bar.
LoadingPanel loadingPanel(GameObject& parent, bool withSlider) {
    GameObject& p = panel(parent, "Loading", Color(0.05f, 0.08f, 0.15f), false);
    text(p, "Title", "Loading", kCenter, {0, 80}, {600, 80}, 48);
    Text& percent = text(p, "LoadingText", "0 %", kCenter, {0, 0}, {400, 60}, 36);
    Slider* bar = withSlider ? &slider(p, "LoadingSlider", kCenter, {0, -70}, {600, 24}) : nullptr;
    return {&p, &percent, bar};
}

}  // namespace pd::ui
