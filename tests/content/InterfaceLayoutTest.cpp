// Every screen and panel a player reaches, laid out as the window shows it
// on the common phone shapes: no control the player can reach may sit under
// another control, overlap one or a text, or fall outside the screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceHitTest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenFit.h"
#include "engine/ui/Text.h"
#include "tests/content/InterfaceWalk.h"

namespace pd {
namespace {

struct Control {
    std::string path;
    Rect rect;  // virtual pixels, origin bottom-left
    const GameObject* object = nullptr;
};

void collectButtons(GameObject& object, std::vector<Control>& out) {
    if (object.isDestroyed() || !object.activeSelf()) return;
    if (auto* button = object.getComponent<Button>(); button && button->pressable())
        if (auto* rect = object.getComponent<RectTransform>()) out.push_back({object.path(), rect->screenRect()});
    for (const auto& child : object.children()) collectButtons(*child, out);
}

bool overlap(const Rect& a, const Rect& b) {
    const float slack = 1.0f;  // touching edges are fine
    return a.x + slack < b.x + b.width && b.x + slack < a.x + a.width && a.y + slack < b.y + b.height &&
           b.y + slack < a.y + a.height;
}

bool fullScreen(const Rect& r) { return r.width >= kVirtualWidth && r.height >= kVirtualHeight; }

bool isShade(const GameObject& o) {
    auto* rect = o.getComponent<RectTransform>();
    auto* image = o.getComponent<Image>();
    return o.activeSelf() && rect && image && image->enabled() && image->raycastTarget && fullScreen(rect->screenRect());
}

// An element of a modal panel or page: it, one of its ancestors, or a
// sibling drawn before one of them is a full-screen shade that takes the
// touches meant for what lies below.
const GameObject* modalOf(const GameObject* element) {
    for (const GameObject* o = element; o; o = o->parent()) {
        if (isShade(*o)) return o;
        if (const GameObject* parent = o->parent())
            for (const auto& sibling : parent->children()) {
                if (sibling.get() == o) break;
                if (isShade(*sibling)) return sibling.get();
            }
    }
    return nullptr;
}

bool insideModal(const GameObject* element) { return modalOf(element) != nullptr; }

bool withinShade(const GameObject* element) {
    for (const GameObject* o = element; o; o = o->parent())
        if (isShade(*o)) return true;
    return false;
}

bool coveredByModals(const Canvas& canvas) { return canvas.sortOrder >= 0 && canvas.sortOrder < 10; }

void collectTouchables(GameObject& object, std::vector<const GameObject*>& out) {
    if (object.isDestroyed() || !object.activeSelf()) return;
    auto* image = object.getComponent<Image>();
    auto* button = object.getComponent<Button>();
    if ((image && image->enabled() && image->raycastTarget) || (button && button->pressable())) out.push_back(&object);
    for (const auto& child : object.children()) collectTouchables(*child, out);
}

// While a modal panel is open, nothing of its screen outside it (the stick,
// Run, the task button, the in-house banner) may stay on top of its shade.
void checkModalsCover(const std::string& state, std::vector<std::string>& faults) {
    std::vector<const GameObject*> touchables;
    for (Canvas* canvas : canvasesInDrawOrder())
        if (canvas->isActiveAndEnabled() && coveredByModals(*canvas)) collectTouchables(canvas->gameObject(), touchables);
    bool open = std::any_of(touchables.begin(), touchables.end(), [](const GameObject* o) { return isShade(*o); });
    if (!open) return;
    for (const GameObject* o : touchables) {
        auto* rect = o->getComponent<RectTransform>();
        if (!rect || withinShade(o)) continue;
        Rect r = rect->screenRect();
        Vec2 centre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        const GameObject* hit = hitTestInterface(centre).element;
        if (!withinShade(hit))
            faults.push_back(state + ": " + o->path() + " stays above the open modal panel (touch goes to " +
                             (hit ? hit->path() : std::string("nothing")) + ")");
    }
}

// The controls a player can press in this state: buttons whose centre
// takes the touch. One hidden by a full-screen shade (a modal panel) is out
// of reach by design; one hidden by anything smaller is a layout fault.
std::vector<Control> reachableControls(const std::string& state, std::vector<std::string>& faults) {
    std::vector<Control> buttons;
    for (Canvas* canvas : canvasesInDrawOrder())
        if (canvas->isActiveAndEnabled()) collectButtons(canvas->gameObject(), buttons);
    std::vector<Control> reachable;
    for (const Control& c : buttons) {
        // A full-screen button is a backdrop that closes its dialog when the
        // player taps beside the window: it overlaps everything by design.
        if (fullScreen(c.rect)) continue;
        Vec2 centre{c.rect.x + c.rect.width * 0.5f, c.rect.y + c.rect.height * 0.5f};
        InterfaceHit hit = hitTestInterface(centre);
        if (hit.button && hit.button->gameObject().path() == c.path) {
            reachable.push_back(c);
            continue;
        }
        if (!insideModal(hit.element))
            faults.push_back(state + ": " + c.path + " is under " +
                             (hit.element ? hit.element->path() : std::string("nothing")));
    }
    // Immediate-mode buttons (the test ad page) draw on top of everything.
    for (const Gui::DrawnButton& b : Gui::drawnButtons())
        reachable.push_back({"gui:" + b.label, {b.rect.x, kVirtualHeight - b.rect.y - b.rect.height, b.rect.width,
                                                 b.rect.height}});
    return reachable;
}

struct Shape {
    const char* name;
    int width, height;  // window pixels
};

// Landscape phones and tablets; 19.5:9 has a notch on one short edge.
const Shape kShapes[] = {{"1280x720", 1280, 720}, {"16:9", 1920, 1080}, {"19.5:9", 2340, 1080}, {"4:3", 2048, 1536}};

// Texts outside any button: a label, a title, a counter.
void collectLooseTexts(GameObject& object, bool insideButton, std::vector<Control>& out) {
    if (object.isDestroyed() || !object.activeSelf()) return;
    bool button = insideButton || object.getComponent<Button>() != nullptr;
    if (auto* t = object.getComponent<Text>(); t && t->enabled() && !t->text.empty() && !button)
        if (auto* rect = object.getComponent<RectTransform>()) out.push_back({object.path(), rect->screenRect(), &object});
    for (const auto& child : object.children()) collectLooseTexts(*child, button, out);
}

// Icons sit right beside their numbers and labels by design.
bool isWords(const Control& text) { return text.object->getComponent<Text>()->font != TextFont::Icon; }

// A text is in sight unless a modal panel other than its own lies over it.
bool inSight(const Control& text) {
    Vec2 centre{text.rect.x + text.rect.width * 0.5f, text.rect.y + text.rect.height * 0.5f};
    const GameObject* cover = modalOf(hitTestInterface(centre).element);
    return !cover || cover == modalOf(text.object);
}

// The part of a text's box its letters take: one line of its font size,
// centred, as wide as the box (the words may fill it).
Rect inked(const Control& text) {
    float line = static_cast<float>(text.object->getComponent<Text>()->fontSize) * 1.2f;
    if (line >= text.rect.height) return text.rect;
    return {text.rect.x, text.rect.y + (text.rect.height - line) * 0.5f, text.rect.width, line};
}

TEST(InterfaceLayout, NoReachableControlOverlapsAnotherOrATextOrLeavesTheScreenInAnyShape) {
    std::vector<std::string> faults;
    int states = 0;
    std::string walk = testing::walkInterface("English", [&](Engine&, const std::string& state) {
        ++states;
        std::vector<Control> controls = reachableControls(state, faults);
        checkModalsCover(state, faults);
        for (std::size_t i = 0; i < controls.size(); ++i)
            for (std::size_t j = i + 1; j < controls.size(); ++j)
                if (overlap(controls[i].rect, controls[j].rect))
                    faults.push_back(state + ": " + controls[i].path + " overlaps " + controls[j].path);
        // A control must not sit on a text of its own screen either (a title
        // over the countdown's place, "Back" over a row's label).
        std::vector<Control> texts;
        for (Canvas* canvas : canvasesInDrawOrder())
            if (canvas->isActiveAndEnabled()) collectLooseTexts(canvas->gameObject(), false, texts);
        for (const Control& t : texts) {
            Vec2 centre{t.rect.x + t.rect.width * 0.5f, t.rect.y + t.rect.height * 0.5f};
            // A text under a modal panel is out of sight, not overlapped.
            const GameObject* cover = modalOf(hitTestInterface(centre).element);
            if (cover && cover != modalOf(t.object)) continue;
            for (const Control& c : controls)
                if (overlap(t.rect, c.rect)) faults.push_back(state + ": " + c.path + " covers the text " + t.path);
        }
        // Nor may two texts in sight be written over each other (two
        // subtitles at once, a question over the task panel).
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j)
                if (isWords(texts[i]) && isWords(texts[j]) && inSight(texts[i]) && inSight(texts[j]) && overlap(inked(texts[i]), inked(texts[j])))
                    faults.push_back(state + ": the text " + texts[i].path + " overlaps the text " + texts[j].path);
        for (const Shape& shape : kShapes) {
            ScreenFit fit = fitVirtualScreen(shape.width, shape.height);
            for (const Control& c : controls) {
                Rect w = fit.toWindow(c.rect);
                bool inside = w.x >= fit.safeLeft - 0.5f && w.y >= -0.5f &&
                              w.x + w.width <= float(shape.width) - fit.safeRight + 0.5f &&
                              w.y + w.height <= float(shape.height) + 0.5f;
                if (!inside)
                    faults.push_back(state + " (" + shape.name + "): " + c.path + " is outside the screen's safe area");
            }
        }
    });
    EXPECT_EQ(walk, "");
    EXPECT_GE(states, 21);
    std::ostringstream all;
    for (const std::string& f : faults) all << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " layout faults:" << all.str();
}

}  // namespace
}  // namespace pd
