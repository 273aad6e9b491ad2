/*
 * Turns a drag on a base rectangle into a direction and strength, read through value(). Each
 * update() first checks that the stick may be used, then settles who owns the drag, one finger or
 * the mouse but not both, and hands that position to follow(), which moves the knob and sets the
 * value. Letting go clears the owner and the value together in letGo().
 */
#include "engine/ui/TouchStick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InterfaceHitTest.h"
#include "engine/ui/RectTransform.h"

namespace pd {

void TouchStick::update() {
    const auto* base = gameObject().getComponent<RectTransform>();
    Graphic* gripGraphic = grip.get();
    if (!base || (gripGraphic && (!gripGraphic->isActiveAndEnabled() || !gripGraphic->raycastTarget))) {
        letGo();
        return;
    }
    // The rest position is read once, before the first follow() can move the knob; read later, a
    // dragged position could become the rest.
    if (!restKnown_ && knob) {
        knobRest_ = knob->anchoredPosition;
        restKnown_ = true;
    }
    const Rect rect = base->screenRect();
    const Vec2 centre{rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f};
    Engine& engine = Engine::current();
    const Input& input = engine.input();
    const Vec2 screen = engine.platform().screenSize;

    // The finger that came down on the base keeps the stick until it lifts.
    bool fingerAlive = false;
    for (const Touch& touch : input.touches()) {
        Vec2 p = toVirtualScreen(touch.position, screen);
        if (fingerId_ == kNoFinger && !mouseGrabbed_ && touch.phase == TouchPhase::Began && grabsAt(rect, p))
            fingerId_ = touch.fingerId;
        if (touch.fingerId != fingerId_) continue;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) break;
        fingerAlive = true;
        follow(p, centre);
    }
    // Covers a lifted finger and one that has vanished from the touch list. Returning here keeps
    // the mouse from grabbing in the same frame.
    if (fingerId_ != kNoFinger && !fingerAlive) {
        letGo();
        return;
    }

    if (fingerId_ == kNoFinger) {
        Vec2 mouse = toVirtualScreen(input.mousePosition(), screen);
        if (input.mouseButtonDown(0) && grabsAt(rect, mouse)) mouseGrabbed_ = true;
        if (mouseGrabbed_ && !input.mouseButton(0)) letGo();
        else if (mouseGrabbed_) follow(mouse, centre);
    }
}

// A touch on the base grabs the stick unless something else of the
// interface is drawn over it there: an open panel's shade, a button.
bool TouchStick::grabsAt(const Rect& rect, Vec2 point) const {
    if (!rect.contains(point.x, point.y)) return false;
    const GameObject* top = hitTestInterface(point).element;
    // A hit on a child object counts as a hit on the stick, hence the walk up the parents.
    for (const GameObject* o = top; o; o = o->parent())
        if (o == &gameObject()) return true;
    return top == nullptr;
}

void TouchStick::follow(Vec2 point, Vec2 centre) {
    // With travel 80 and deadZone 0.15, a point 40 to the right gives push 0.5 and value (0.5 -
    // 0.15) / 0.85, about 0.41; at 160 the push is cut to 1. A travel of zero or less gives no
    // push.
    Vec2 push = (point - centre) * (travel > 0 ? 1.0f / travel : 0.0f);
    float length = push.length();
    if (length > 1.0f) {
        push = push * (1.0f / length);
        length = 1.0f;
    }
    if (knob) knob->anchoredPosition = knobRest_ + push * travel;
    // Past the dead zone the push grows from nothing, so walking starts slowly.
    float live = deadZone < 1.0f ? std::max(0.0f, (length - deadZone) / (1.0f - deadZone)) : 0.0f;
    // Inside the dead zone the knob still moves but the value is zero. The length test avoids a
    // division by zero at the centre.
    value_ = length > 0 ? push * (live / length) : Vec2{};
}

void TouchStick::letGo() {
    fingerId_ = kNoFinger;
    mouseGrabbed_ = false;
    value_ = {};
    if (knob && restKnown_) knob->anchoredPosition = knobRest_;
}

void TouchStick::onDisable() { letGo(); }

PD_REFLECT(TouchStick) {
    r.field("knob", &TouchStick::knob)
        .field("grip", &TouchStick::grip)
        .field("travel", &TouchStick::travel)
        .field("deadZone", &TouchStick::deadZone)
        .property("value", &TouchStick::value)
        .property("held", &TouchStick::held);
}

}  // namespace pd
