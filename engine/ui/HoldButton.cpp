#include "engine/ui/HoldButton.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/ui/InterfaceHitTest.h"
#include "engine/ui/RectTransform.h"

namespace pd {

void HoldButton::update() {
    held_ = false;
    const auto* rectTransform = gameObject().getComponent<RectTransform>();
    if (!rectTransform) return;
    const Rect rect = rectTransform->screenRect();
    Engine& engine = Engine::current();
    const Input& input = engine.input();
    const Vec2 screen = engine.platform().screenSize;
    auto inside = [&](Vec2 point) {
        Vec2 p = toVirtualScreen(point, screen);
        return rect.contains(p.x, p.y);
    };
    // A press starts only where the pedal is on top: not through an open
    // panel's shade or a button drawn over it.
    auto onTop = [&](Vec2 point) {
        if (!inside(point)) return false;
        const GameObject* top = hitTestInterface(toVirtualScreen(point, screen)).element;
        for (const GameObject* o = top; o; o = o->parent())
            if (o == &gameObject()) return true;
        return top == nullptr;
    };

    // Keep the finger that began here until it lifts; it holds only while on
    // the rectangle, so sliding off lets go of the pedal.
    bool fingerAlive = false;
    for (const Touch& touch : input.touches()) {
        if (fingerId_ == kNoFinger && touch.phase == TouchPhase::Began && onTop(touch.position)) fingerId_ = touch.fingerId;
        if (touch.fingerId != fingerId_) continue;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) break;
        fingerAlive = true;
        if (inside(touch.position)) held_ = true;
    }
    if (!fingerAlive) fingerId_ = kNoFinger;

    if (input.mouseButtonDown(0) && onTop(input.mousePosition())) mouseGrabbed_ = true;
    if (!input.mouseButton(0)) mouseGrabbed_ = false;
    if (mouseGrabbed_ && inside(input.mousePosition())) held_ = true;
}

void HoldButton::onDisable() {
    // A hidden pedal is let go; the finger must come down on it again.
    fingerId_ = kNoFinger;
    mouseGrabbed_ = false;
    held_ = false;
}

PD_REFLECT(HoldButton) { r.property("held", &HoldButton::isHeld); }

}  // namespace pd
