#include "engine/ui/InterfaceHitTest.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Gui.h"
#include "engine/ui/InterfaceLayers.h"
#include "engine/ui/RectTransform.h"

namespace pd {

Vec2 toVirtualScreen(Vec2 point, Vec2 screen) {
    if (screen.x <= 0 || screen.y <= 0) return point;
    return {point.x * kVirtualWidth / screen.x, point.y * kVirtualHeight / screen.y};
}

namespace {

void collectCanvases(GameObject& object, std::vector<Canvas*>& out) {
    if (object.isDestroyed()) return;
    if (auto* canvas = object.getComponent<Canvas>()) {
        out.push_back(canvas);
        return;
    }
    for (const auto& child : object.children()) collectCanvases(*child, out);
}

// A touch stops at an element that draws something touchable, or at a
// button even when it draws nothing of its own.
bool takesTouches(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (c->isDestroyed() || !c->enabled()) continue;
        if (auto* g = dynamic_cast<const Graphic*>(c.get()); g && g->raycastTarget) return true;
        if (dynamic_cast<const Button*>(c.get())) return true;
    }
    return false;
}

GameObject* topmostUnder(GameObject& object, Vec2 point, bool skipsModals) {
    if (object.isDestroyed() || !object.activeSelf()) return nullptr;
    const auto& children = object.children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        if (skipsModals && isLiftedModal(**it)) continue;  // searched in its own layer, above this one
        if (GameObject* hit = topmostUnder(**it, point, skipsModals)) return hit;
    }
    if (!takesTouches(object)) return nullptr;
    auto* rect = object.getComponent<RectTransform>();
    if (!rect || !rect->screenRect().contains(point.x, point.y)) return nullptr;
    return &object;
}

}  // namespace

std::vector<Canvas*> canvasesInDrawOrder() {
    std::vector<Canvas*> canvases;
    Engine* engine = Engine::currentOrNull();
    if (!engine) return canvases;
    for (Scene* scene : engine->scenes().searchOrder())
        for (const auto& root : scene->roots()) collectCanvases(*root, canvases);
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    return canvases;
}

InterfaceHit hitTestInterface(Vec2 point) {
    InterfaceHit hit;
    std::vector<InterfaceLayer> layers = interfaceLayersInDrawOrder();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it) {
        Canvas& canvas = *it->canvas;
        if (!canvas.isActiveAndEnabled()) continue;
        GameObject* element = topmostUnder(*it->root, point, it->skipsModals);
        if (!element) continue;
        hit.element = element;
        // The touch goes to the nearest button at or above the element, as a
        // label inside a button presses the button.
        for (GameObject* o = element; o; o = o->parent()) {
            if (auto* button = o->getComponent<Button>()) {
                if (button->pressable()) hit.button = button;
                break;
            }
            if (o == &canvas.gameObject()) break;
        }
        return hit;
    }
    return hit;
}

bool isPointOverInterface(Vec2 point) {
    if (hitTestInterface(point).element) return true;
    // Immediate-mode buttons read the touch themselves, but it is still a
    // touch on the interface, not on the world.
    for (const Gui::DrawnButton& b : Gui::drawnButtons())
        if (b.rect.contains(point.x, kVirtualHeight - point.y)) return true;
    return false;
}

}  // namespace pd
