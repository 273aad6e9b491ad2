/*
 * Turns SDL events into presses on the interface and into the touches, keys and axes the game
 * reads. handle takes events as they arrive: a pointer that lands on the interface is dealt with
 * at once, while world touches, keys and mouse movement are stored. beginFrame then passes the
 * stored input to the engine, once per frame. setViewport has to be told of the current picture
 * first, since every pointer position is mapped through it.
 */
#include "app/game/InputMapper.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <string_view>

#include "app/common/ObjectPath.h"
#include "app/game/ButtonKeys.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/InterfaceHitTest.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TouchStick.h"

namespace pd {

namespace {

// The mouse is treated as one more finger. Touches are numbered from 1, so the two never share an
// entry in fingers_.
constexpr int kMouseFinger = 0;
constexpr int kFirstTouchFinger = 1;

// The nearest active and enabled T on the object or above it, so a hit on a button's caption still
// finds the list or slider that holds it.
template <class T>
T* inParents(GameObject* object) {
    for (GameObject* o = object; o; o = o->parent())
        if (auto* t = o->getComponent<T>(); t && t->isActiveAndEnabled()) return t;
    return nullptr;
}

// Counts the bytes that do not continue a UTF-8 character (those of the form 10xxxxxx). "é" is two
// bytes, C3 A9, and counts as one.
std::size_t codePoints(const std::string& s) {
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// Removes the continuation bytes first and then the lead byte, so the text is never cut inside a
// character. Empty text stays empty.
void popCodePoint(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    if (!s.empty()) s.pop_back();
}

}  // namespace

void InputMapper::setViewport(const Viewport& viewport, int windowWidth, int windowHeight, int drawableWidth,
                              int drawableHeight) {
    viewport_ = viewport;
    // SDL reports the mouse in window units, while the viewport is in drawable pixels. A window
    // 1280 wide with a drawable of 2560 gives a factor of 2.
    eventToPixelX_ = windowWidth > 0 ? float(drawableWidth) / float(windowWidth) : 1.0f;
    eventToPixelY_ = windowHeight > 0 ? float(drawableHeight) / float(windowHeight) : 1.0f;
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
}

Vec2 InputMapper::toVirtual(float windowX, float windowY) const {
    return pixelsToVirtual(windowX * eventToPixelX_, windowY * eventToPixelY_);
}

// Turns y over, takes off the letterbox's offset and divides by the scale. In a drawable 1440 tall
// with no offset and a scale of 2, a point at the very top comes out at 720. Points on the
// letterbox bars fall outside the virtual screen.
Vec2 InputMapper::pixelsToVirtual(float pixelX, float pixelYFromTop) const {
    float px = pixelX;
    float py = float(drawableHeight_) - pixelYFromTop;
    float s = viewport_.scale();
    return {(px - float(viewport_.x)) / s, (py - float(viewport_.y)) / s};
}

// Drops what is held without passing it on: the game gets no ended touch and the field no
// onEndEdit.
void InputMapper::reset() {
    // SDL starts with text input on; it belongs on only while a field has
    // the focus (a browser page raises its text box, and a phone its
    // keyboard, for it).
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_IsTextInputActive()) SDL_StopTextInput();
    fingers_.clear();
    keys_.clear();
    mouseDelta_ = {};
    pointer_.pressedButton = nullptr;
    pointer_.focusedField = nullptr;
}

void InputMapper::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;  // the touch itself arrives as a finger
            if (e.button.button == SDL_BUTTON_LEFT) pointerDown(kMouseFinger, toVirtual(float(e.button.x), float(e.button.y)));
            else keys_.push_back({e.button.button == SDL_BUTTON_RIGHT ? "#mouse1" : "#mouse2", true});
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            if (e.button.button == SDL_BUTTON_LEFT) pointerUp(kMouseFinger, toVirtual(float(e.button.x), float(e.button.y)));
            else keys_.push_back({e.button.button == SDL_BUTTON_RIGHT ? "#mouse1" : "#mouse2", false});
            break;
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            Vec2 p = toVirtual(float(e.motion.x), float(e.motion.y));
            mousePosition_ = p;
            pointerMove(kMouseFinger, p);
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            // The list under the last known mouse position scrolls, since this event is not asked
            // for a position. Turning the wheel up lowers scroll, which stops at 0.
            InterfaceHit hit = hitTestInterface(mousePosition_);
            if (ScrollList* list = inParents<ScrollList>(hit.element)) list->scroll = std::max(0.0f, list->scroll - e.wheel.y * 60.0f);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Normalised to the window as the player saw it: the picture last
            // drawn, whose pixels are the drawable's even if the window has
            // been resized since (a browser going fullscreen on this very
            // tap), mapped through its letterbox as the mouse is.
            Vec2 p = pixelsToVirtual(e.tfinger.x * float(drawableWidth_), e.tfinger.y * float(drawableHeight_));
            // Keeps the low 16 bits of SDL's finger id, so the sum fits an int and stays above the
            // mouse's 0.
            int finger = kFirstTouchFinger + static_cast<int>(e.tfinger.fingerId & 0xffff);
            if (e.type == SDL_FINGERDOWN) pointer_.touchSeen = true;
            if (e.type == SDL_FINGERDOWN) pointerDown(finger, p);
            else if (e.type == SDL_FINGERMOTION) pointerMove(finger, p);
            else pointerUp(finger, p);
            break;
        }
        case SDL_KEYDOWN: key(e, true); break;
        case SDL_KEYUP: key(e, false); break;
        case SDL_TEXTINPUT: typeInto(e.text.text); break;
        default: break;
    }
}

// Decides for the whole press who owns it. A hit on the interface makes the finger the interface's
// until it lifts; a miss, or a held control, leaves it to beginFrame to report as a touch. Moving
// onto or off the interface later does not change the owner.
void InputMapper::pointerDown(int id, Vec2 position) {
    Finger finger;
    finger.position = finger.grabbedAt = position;
    InterfaceHit hit = hitTestInterface(position);
    // Held controls (the driving pedals, the walking stick) read the touch
    // themselves, so it goes on to the game as a touch; the cameras skip
    // touches over them.
    if (hit.element && (inParents<HoldButton>(hit.element) || inParents<TouchStick>(hit.element))) {
        finishEditing();
        fingers_[id] = finger;
        return;
    }
    if (hit.element) {
        finger.owner = Owner::Interface;
        finger.button = hit.button;
        // Only the mouse shows a button as pressed; a touch still presses it when it lifts.
        if (hit.button && id == kMouseFinger) pointer_.pressedButton = hit.button;
        if (Slider* slider = inParents<Slider>(hit.element)) {
            finger.slider = slider;
            dragSlider(*slider, position);
        }
        if (ScrollList* list = inParents<ScrollList>(hit.element)) {
            finger.list = list;
            finger.listScrollAtGrab = list->scroll;
        }
        InputField* field = inParents<InputField>(hit.element);
        // Pressing the field already being edited changes nothing. For another one, the old field
        // is finished first, because finishEditing clears the focus and stops text input, and
        // would undo the new field's if it ran after.
        if (field != pointer_.focusedField.get()) {
            finishEditing();
            if (field) {
                pointer_.focusedField = field;
                field->focused = true;
                SDL_StartTextInput();
            }
        }
    } else {
        finishEditing();
    }
    fingers_[id] = finger;
}

void InputMapper::pointerMove(int id, Vec2 position) {
    auto it = fingers_.find(id);
    // A mouse moving with no button held has no entry, so hovering ends here.
    if (it == fingers_.end()) return;
    Finger& f = it->second;
    if (f.owner == Owner::World) {
        // Summed, because several motion events can arrive before beginFrame reads and clears it.
        if (id == kMouseFinger) mouseDelta_ = mouseDelta_ + (position - f.position);
        f.moved = true;
        f.position = position;
        return;
    }
    f.position = position;
    if (Slider* slider = f.slider.get()) dragSlider(*slider, position);
    if (ScrollList* list = f.list.get()) {
        // Measured from where the drag began, not from the last event. Grabbed at y 300 with
        // scroll 40, a pointer now at y 350 gives 90. Past 12 pixels the button is forgotten for
        // good, so dragging back does not bring the press back.
        list->scroll = std::max(0.0f, f.listScrollAtGrab + (position.y - f.grabbedAt.y));
        // A drag that scrolls a list is not a press of the row it started on.
        if (std::fabs(position.y - f.grabbedAt.y) > 12.0f) f.button = nullptr;
    }
    if (id == kMouseFinger) {
        InterfaceHit hit = hitTestInterface(position);
        // Sliding off the button clears its pressed look and sliding back restores it, as long as
        // the finger still holds the button.
        pointer_.pressedButton = f.button && hit.button == f.button.get() ? f.button : Ref<Button>();
    }
}

void InputMapper::pointerUp(int id, Vec2 position) {
    auto it = fingers_.find(id);
    if (it == fingers_.end()) return;
    Finger& f = it->second;
    f.position = position;
    if (f.owner == Owner::World) {
        // Only marked here; the entry stays until beginFrame has sent the ended touch, or the game
        // would never see it lift.
        f.ended = true;
        return;
    }
    InterfaceHit hit = hitTestInterface(position);
    // Copied before the erase, which leaves f dangling. The entry is gone before the press runs,
    // so whatever the press sets off finds this finger already released.
    Ref<Button> grabbed = f.button;
    fingers_.erase(it);
    if (id == kMouseFinger) pointer_.pressedButton = nullptr;
    if (Button* button = grabbed.get(); button && hit.button == button) pressButton(*button);
}

void InputMapper::dragSlider(Slider& slider, Vec2 position) {
    auto* rect = slider.gameObject().getComponent<RectTransform>();
    if (!rect) return;
    Rect r = rect->screenRect();
    // A slider at x 100 and 200 wide, pressed at 150, gives 0.25, which on a range of 0 to 10 sets
    // 2.5. Beyond either end the value stays at that end, and a slider with no width gives the
    // minimum.
    float t = r.width > 0 ? std::clamp((position.x - r.x) / r.width, 0.0f, 1.0f) : 0.0f;
    slider.setValue(slider.minValue + (slider.maxValue - slider.minValue) * t);
}

void InputMapper::key(const SDL_Event& e, bool down) {
    // Repeats are dropped for editing as well, so holding backspace removes one character.
    if (e.key.repeat) return;
    SDL_Keycode code = e.key.keysym.sym;
    if (pointer_.focusedField) {
        // While a field has the keyboard, keys edit it and do not walk the player.
        if (!down) return;
        if (code == SDLK_BACKSPACE) {
            if (InputField* field = pointer_.focusedField.get()) {
                popCodePoint(field->text);
                field->onValueChanged.invoke();
            }
        } else if (code == SDLK_RETURN || code == SDLK_KP_ENTER || code == SDLK_ESCAPE) {
            finishEditing();
        }
        return;
    }
    std::string name = SDL_GetKeyName(code);
    if (name.empty()) return;
    // A letter is queued under both names, so pressing W reports "W" and "w" alike.
    keys_.push_back({name, down});
    // Scenes and scenarios name letter keys in lower case ("w"); SDL says "W".
    if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
        std::string lower(1, static_cast<char>(std::tolower(static_cast<unsigned char>(name[0]))));
        keys_.push_back({lower, down});
    }
    if (!down) return;
    std::string lower = name;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Stops at the first match, so one press queues the key once even if several entries share it;
    // pressKeyedButton goes through them later.
    for (const ButtonKey& k : buttonKeys())
        if (k.presses && lower == k.key) {
            buttonKeys_.push_back(k.key);
            break;
        }
}

// The limit counts characters, not bytes, and 0 or less means none. With a limit of 5, "abcd" and
// a typed "xyz" become "abcdx". Text that comes out unchanged, as in a full field, raises no
// onValueChanged.
void InputMapper::typeInto(const std::string& utf8) {
    InputField* field = pointer_.focusedField.get();
    if (!field) return;
    std::string next = field->text + utf8;
    if (field->characterLimit > 0)
        while (codePoints(next) > static_cast<std::size_t>(field->characterLimit)) popCodePoint(next);
    if (next == field->text) return;
    field->text = next;
    field->onValueChanged.invoke();
}

// Focus is cleared before onEndEdit runs, so a handler sees no field being edited and may safely
// lead back here. With no field focused it only makes sure text input is off.
void InputMapper::finishEditing() {
    Ref<InputField> field = pointer_.focusedField;
    pointer_.focusedField = nullptr;
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_IsTextInputActive()) SDL_StopTextInput();
    if (InputField* f = field.get()) {
        f->focused = false;
        f->onEndEdit.invoke();
    }
}

// Presses the button on the object, or failing that one among its children. False when the object
// is missing or inactive or the button cannot be pressed, which lets pressKeyedButton try its next
// entry.
bool InputMapper::pressNamedButton(const char* path) {
    PathResult found = resolveObjectPath(Engine::current(), path);
    if (!found.object || !found.object->activeInHierarchy()) return false;
    Button* button = found.object->getComponent<Button>();
    if (!button) button = found.object->getComponentInChildren<Button>();
    return button && button->isActiveAndEnabled() && button->interactable && pressButton(*button);
}

// Entries with the same key are tried in table order until one is pressed, so a key can serve
// different buttons depending on which is active.
void InputMapper::pressKeyedButton(const char* key) {
    for (const ButtonKey& k : buttonKeys())
        if (k.presses && std::string_view(k.key) == key && pressNamedButton(k.path)) return;
}

// When the press hook is set it replaces the button's own press, for clicks and shortcut keys
// alike.
bool InputMapper::pressButton(Button& button) { return press ? press(button) : button.press(); }

void InputMapper::beginFrame(Engine& engine) {
    Input& input = engine.input();
    for (const auto& [name, down] : keys_) {
        if (name == "#mouse1") input.setMouseButton(1, down);
        else if (name == "#mouse2") input.setMouseButton(2, down);
        else input.setKey(name, down);
    }
    keys_.clear();
    // Shortcut presses wait until here, after the frame's key states are set, instead of running
    // while events are being read.
    for (const char* key : buttonKeys_) pressKeyedButton(key);
    buttonKeys_.clear();

    // One phase per touch and frame: a press and release inside one frame
    // still shows the game a began, then an ended.
    input.setMousePosition(mousePosition_);
    // A touch at x 100 that moves to 140 and lifts before the next frame takes three frames: began
    // at 100, moved at 140, ended at 140. Each branch sends one phase and goes on, and ended comes
    // last so the final position is reported first.
    for (auto it = fingers_.begin(); it != fingers_.end();) {
        Finger& f = it->second;
        // Interface fingers never reach the game; pointerUp removes them.
        if (f.owner == Owner::Interface) {
            ++it;
            continue;
        }
        bool mouse = it->first == kMouseFinger;
        if (!f.beganSent) {
            input.setTouch(it->first, TouchPhase::Began, f.grabbedAt);
            if (mouse) input.setMouseButton(0, true);
            f.beganSent = true;
            // Movement that came in before the first frame is kept for the next one, since began
            // reports the place of the grab.
            f.moved = f.position != f.grabbedAt;
            ++it;
            continue;
        }
        if (f.moved) {
            input.setTouch(it->first, TouchPhase::Moved, f.position);
            f.moved = false;
            ++it;
            continue;
        }
        if (f.ended) {
            input.setTouch(it->first, TouchPhase::Ended, f.position);
            if (mouse) input.setMouseButton(0, false);
            it = fingers_.erase(it);
            continue;
        }
        ++it;
    }
    // Mouse X / Y turn the camera only while the world is being dragged.
    input.setAxis("Mouse X", mouseDelta_.x * 0.1f);
    input.setAxis("Mouse Y", mouseDelta_.y * 0.1f);
    // Cleared once handed over, so the axes return to 0 in a frame without dragging. A drag of 30
    // pixels gives an axis of 3.
    mouseDelta_ = {};
}

}  // namespace pd
