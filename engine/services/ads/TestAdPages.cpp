/*
 * Builds the visible side of test ads, a full-screen page and a banner box, from ordinary
 * interface objects. Both begin with a canvas root and hang anchored elements and labels beneath
 * it, then return the root, which the caller destroys to take everything down. No state is kept
 * here: taps leave through the callbacks passed in. The page also needs a current engine, for its
 * translations.
 */
#include "engine/services/ads/TestAdPages.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/services/localization/Localization.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace pd::ads {

namespace {

// Set on each object separately, roots and children alike, so an object added with a bare
// createChild needs it too.
constexpr int kInterfaceLayer = 5;

GameObject& canvasRoot(Scene& scene, const std::string& name, int sortOrder) {
    GameObject& root = scene.createRoot(name);
    root.setLayer(kInterfaceLayer);
    root.addComponent<Canvas>().sortOrder = sortOrder;
    root.addComponent<RectTransform>().stretch();
    return root;
}

// The anchor is a fraction of the parent, with {0, 0} at the bottom left and {1, 1} at the top
// right; the position is an offset from it.
GameObject& element(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& o = parent.createChild(name);
    o.setLayer(kInterfaceLayer);
    o.addComponent<RectTransform>().place(anchor, position, size);
    return o;
}

// Returns the text component so that callers can go on to set its colour.
Text& label(GameObject& parent, const std::string& name, const std::string& content, Vec2 anchor, Vec2 position,
            Vec2 size, int fontSize) {
    Text& t = element(parent, name, anchor, position, size).addComponent<Text>();
    t.text = content;
    t.fontSize = fontSize;
    return t;
}

}  // namespace

GameObject& buildFullScreenPage(Scene& scene, const std::string& rootName, const std::string& title,
                                const std::string& detail, std::function<void()> onClose, const std::string& unitId) {
    // The player reads the page in the game's language; the unit id is for testers.
    Localization& words = Engine::current().localization();
    GameObject& root = canvasRoot(scene, rootName, kFullScreenSortOrder);
    GameObject& background = root.createChild("Background");
    background.setLayer(kInterfaceLayer);
    background.addComponent<RectTransform>().stretch();
    background.addComponent<Image>().color = Color(0.08f, 0.08f, 0.1f);
    label(root, "Title", words.translate(title), {0.5f, 0.5f}, {0, 60}, {900, 120}, 72);
    // An empty unit id marks a detail composed by the caller, such as the inspector's counts,
    // which is shown untranslated; with a unit id the detail is a term to look up.
    label(root, "Detail", unitId.empty() ? detail : words.translate(detail), {0.5f, 0.5f}, {0, -40}, {1100, 60}, 28);
    if (!unitId.empty())
        label(root, "Unit", unitId, {0.5f, 0.5f}, {0, -100}, {1100, 40}, 20).color = Color(0.6f, 0.6f, 0.65f);
    // The negative offsets bring the button left and down from the top right corner, into the
    // screen.
    GameObject& close = element(root, "Close", {1.0f, 1.0f}, {-90, -60}, {140, 70});
    close.addComponent<Image>().color = Color(0.8f, 0.2f, 0.2f);
    close.addComponent<Button>().onClick.addListener(std::move(onClose));
    label(close, "Text", words.translate("Close"), {0.5f, 0.5f}, {}, {140, 70}, 28);
    return root;
}

GameObject& buildBannerBox(Scene& scene, AdSize size, AdPosition position, const std::string& unitId,
                           std::function<void()> onClick) {
    GameObject& root = canvasRoot(scene, "Test Banner", kBannerSortOrder);
    // A smart size is stored as 0 by 0, so it needs an extent of its own: the full virtual width
    // by 50. Other sizes are taken one to one, 320x50 becoming 320 by 50 interface units.
    Vec2 extent = size.smart ? Vec2(kVirtualWidth, 50.0f)
                             : Vec2(static_cast<float>(size.width), static_cast<float>(size.height));
    Vec2 anchor{0.5f, 1.0f};
    switch (position) {
        case AdPosition::Top: anchor = {0.5f, 1.0f}; break;
        case AdPosition::Bottom: anchor = {0.5f, 0.0f}; break;
        case AdPosition::TopLeft: anchor = {0.0f, 1.0f}; break;
        case AdPosition::TopRight: anchor = {1.0f, 1.0f}; break;
        case AdPosition::BottomLeft: anchor = {0.0f, 0.0f}; break;
        case AdPosition::BottomRight: anchor = {1.0f, 0.0f}; break;
        case AdPosition::Center: anchor = {0.5f, 0.5f}; break;
    }
    GameObject& box = element(root, "Banner", anchor, {}, extent);
    // Matching the pivot to the anchor puts the box flush inside its edge. At the bottom both are
    // {0.5, 0}, so a banner 50 high covers heights 0 to 50; a centred pivot would push half of it
    // off screen.
    box.getComponent<RectTransform>()->pivot = anchor;
    box.addComponent<Image>().color = Color(0.95f, 0.85f, 0.2f);
    box.addComponent<Button>().onClick.addListener(std::move(onClick));
    // A smart banner is named as such, since its stored size would read 0x0.
    std::string text = size.smart ? "Test Banner (smart)"
                                  : "Test Banner " + std::to_string(size.width) + "x" + std::to_string(size.height);
    label(box, "Text", text + "  " + unitId, {0.5f, 0.5f}, {}, extent, 20).color = Color(0.1f, 0.1f, 0.1f);
    return root;
}

}  // namespace pd::ads
