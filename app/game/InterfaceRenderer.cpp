#include "app/game/InterfaceRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/game/ButtonKeys.h"
#include "app/game/ImageCache.h"
#include "app/game/TextCache.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Gui.h"
#include "engine/ui/HoldButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/MapView.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InterfaceHitTest.h"
#include "engine/ui/InterfaceLayers.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"

namespace pd {

namespace {

Color scaled(Color c, float k, float alpha = 1.0f) { return {c.r * k, c.g * k, c.b * k, c.a * alpha}; }

// Squeezes the average brightness into 0.15 to 0.75 and cuts alpha to 60%: white becomes 0.75 grey
// and black 0.15.
Color disabledLook(Color c) {
    float grey = (c.r + c.g + c.b) / 3.0f;
    return {grey * 0.6f + 0.15f, grey * 0.6f + 0.15f, grey * 0.6f + 0.15f, c.a * 0.6f};
}

template <class T>
T* enabledComponent(const GameObject& o) {
    T* c = o.getComponent<T>();
    return c && c->enabled() ? c : nullptr;
}

}  // namespace

void InterfaceRenderer::draw(Layer layer, const Viewport& viewport, const PointerState& pointer, double time,
                             FrameRecord& record) {
    pointer_ = &pointer;
    time_ = time;
    bool behind = layer == Layer::BehindWorld;
    painter_.begin(viewport);
    // A frame draws the backdrops first: the panels seen this frame start there.
    if (behind) appearedNow_.clear();
    // Finding the layers walks the whole scene: the backdrops' pass does
    // it and the front pass of the same frame reuses the list, as nothing
    // is made, destroyed, shown or hidden while a frame draws.
    if (behind || !haveLayers_) layers_ = interfaceLayersInDrawOrder();
    haveLayers_ = behind;
    for (const InterfaceLayer& layer : layers_) {
        Canvas* canvas = layer.canvas;
        if (!canvas->isActiveAndEnabled() || (canvas->sortOrder < 0) != behind) continue;
        if (layer.root == &canvas->gameObject()) ++record.canvases;
        skipModals_ = layer.skipsModals;
        drawElement(*layer.root, viewport, record);
    }
    skipModals_ = false;
    // Immediate-mode buttons of the last GUI pass go on top of every canvas,
    // as that pass runs after the canvases.
    static const std::vector<Gui::DrawnButton> none;
    for (const Gui::DrawnButton& b : behind ? none : Gui::drawnButtons()) {
        Rect rect{b.rect.x, 720.0f - b.rect.y - b.rect.height, b.rect.width, b.rect.height};
        Image face;
        face.cornerRadius = rect.height * theme::kCornerShare;
        face.shadow = true;
        drawSkinnedBox(rect, face, theme::kSecondary, false, 1.0f);
        drawText(rect, b.label, std::clamp(static_cast<int>(rect.height * 0.45f), 12, 32), TextAlignment::Center,
                 Color::white(), viewport);
        record.texts.push_back({"gui", b.label});
    }
    painter_.end();
    if (!behind) {
        panels_.swap(panelsNow_);
        panelsNow_.clear();
        lastDraw_ = time_;
        appeared_.swap(appearedNow_);
        // Texts gone from the screen (or destroyed with their scene) are forgotten.
        for (auto it = counts_.begin(); it != counts_.end();) it = time_ - it->second.seen > 0.5 ? counts_.erase(it) : std::next(it);
    }
}

void InterfaceRenderer::drawText(const Rect& rect, const std::string& utf8, int fontSize, TextAlignment alignment,
                                 Color color, const Viewport& viewport, TextFont face) {
    if (utf8.empty() || color.a <= 0.0f) return;
    float scale = viewport.scale();
    int pixelSize = std::max(4, static_cast<int>(std::lround(fontSize * scale)));
    int wrap = std::max(1, static_cast<int>(rect.width * scale));
    // A word wider than its box ("Gefangenentransport") shrinks the text
    // rather than break in the middle.
    for (int attempt = 0; attempt < 8 && pixelSize > 8 && texts_.widestWord(utf8, pixelSize, face) > wrap; ++attempt)
        pixelSize = static_cast<int>(pixelSize * 0.9f);
    const TextTexture* t = texts_.get(utf8, pixelSize, wrap, alignment, face);
    // Long translations shrink to fit their box rather than spill out of it.
    for (int attempt = 0; t && attempt < 5 && t->height > rect.height * scale * 1.1f && pixelSize > 8; ++attempt) {
        pixelSize = static_cast<int>(pixelSize * 0.88f);
        t = texts_.get(utf8, pixelSize, wrap, alignment, face);
    }
    if (!t) return;
    float w = t->width / scale, h = t->height / scale;
    float x = alignment == TextAlignment::Left    ? rect.x
              : alignment == TextAlignment::Right ? rect.x + rect.width - w
                                                  : rect.x + (rect.width - w) * 0.5f;
    float y = rect.y + (rect.height - h) * 0.5f;
    // Whole window pixels keep glyphs sharp.
    x = std::round(x * scale) / scale;
    y = std::round(y * scale) / scale;
    if (t->texture) {
        painter_.texturedRect({x, y, w, h}, t->texture, color);
    } else if (t->inkWidth > 0) {
        // The inked part, where it sits in the box (rows count down from the top).
        Rect ink{x + float(t->inkX) / scale, y + h - float(t->inkY + t->inkHeight) / scale, float(t->inkWidth) / scale,
                 float(t->inkHeight) / scale};
        painter_.atlasRect(ink, t->region, color);
    }
}

std::string InterfaceRenderer::animatedText(const Text& text) {
    if (text.motion != Text::Motion::CountUp) return text.text;
    char* end = nullptr;
    double value = std::strtod(text.text.c_str(), &end);
    if (end == text.text.c_str() || *end != '\0') return text.text;
    auto [it, fresh] = counts_.try_emplace(&text);
    Count& count = it->second;
    if (fresh) count = {value, value, value, time_, time_};
    if (value != count.target) count = {count.shown, count.shown, value, time_, time_};
    count.seen = time_;
    // Up (or down) to the new value in a little over half a second, easing out.
    double t = std::clamp((time_ - count.since) / 0.6, 0.0, 1.0);
    count.shown = count.from + (count.target - count.from) * (1.0 - (1.0 - t) * (1.0 - t));
    return std::to_string(static_cast<long long>(std::llround(count.shown)));
}

void InterfaceRenderer::drawSkinnedBox(const Rect& rect, const Image& image, Color c, bool pressed, float fill) {
    Rect body = rect;
    body.width *= fill;
    if (pressed) body.y -= theme::kPressedSink;
    float radius = image.cornerRadius;
    if (image.shadow && !pressed) {
        float spread = theme::kShadowSpread;
        Rect shade{body.x - spread * 0.5f, body.y - theme::kShadowOffset - spread * 0.5f, body.width + spread,
                   body.height + spread};
        Color dark(0, 0, 0, theme::kShadowAlpha * c.a);
        // Under a solid face only the rim of the shadow shows.
        painter_.roundedRect(shade, radius + spread, dark, dark, true, c.a >= 1.0f ? &body : nullptr);
    }
    if (image.ring) {
        const float w = theme::kRingWidth;
        Color ring(1, 1, 1, 0.95f * c.a);
        painter_.roundedRect({body.x - w, body.y - w, body.width + 2 * w, body.height + 2 * w}, radius + w, ring, ring);
    }
    float k = theme::kGradient;
    Color top = scaled(c, 1.0f + k), bottom = scaled(c, 1.0f - k);
    top = {std::min(top.r, 1.0f), std::min(top.g, 1.0f), std::min(top.b, 1.0f), top.a};
    painter_.roundedRect(body, radius, top, bottom);
    // A light line under the top edge reads as a raised, pressable face.
    if (image.shadow && !pressed && body.height > 24.0f)
        painter_.fillRect({body.x + radius, body.y + body.height - 3.5f, body.width - 2 * radius, 2.0f},
                          Color(1, 1, 1, 0.35f * c.a));
}

void InterfaceRenderer::drawKeyCap(const Rect& button, const char* cap, bool pressed, const Viewport& viewport) {
    constexpr float kHeight = 22.0f, kSize = 14.0f;
    const float scale = viewport.scale();
    const float textWidth = texts_.lineWidth(cap, static_cast<int>(std::lround(kSize * scale))) / scale;
    const float width = std::max(kHeight, textWidth + 12.0f);
    // A badge on the button's top right corner, clear of its icon and label.
    Rect box{button.x + button.width - width + 4.0f, button.y + button.height - kHeight * 0.5f, width, kHeight};
    if (pressed) box.y -= theme::kPressedSink;
    painter_.roundedRect(box, 6.0f, Color(0.05f, 0.07f, 0.12f, 0.78f * fade_), Color(0.02f, 0.03f, 0.06f, 0.78f * fade_));
    drawText(box, cap, static_cast<int>(kSize), TextAlignment::Center, Color(1, 1, 1, 0.95f * fade_), viewport);
}

void InterfaceRenderer::drawElement(GameObject& object, const Viewport& viewport, FrameRecord& record) {
    if (object.isDestroyed() || !object.activeSelf()) return;
    // An open modal panel draws in its own layer, above the rest of its canvas.
    if (skipModals_ && isLiftedModal(object)) return;
    auto* rectTransform = object.getComponent<RectTransform>();
    Rect rect = rectTransform ? rectTransform->screenRect() : Rect{0, 0, 1280, 720};
    rect.y += slide_;
    // A full-screen panel (a shade with its window) fades in as it opens;
    // what is inside it fades with it.
    float outerFade = fade_, outerSlide = slide_;
    Image* shade = enabledComponent<Image>(object);
    if (shade && rectTransform && shade->raycastTarget && rect.width >= 1280.0f && rect.height >= 720.0f &&
        !enabledComponent<Canvas>(object)) {
        auto seen = appeared_.find(&object);
        // After a gap in drawing (a script's screenshots) nothing is mid-fade.
        bool continuous = time_ - lastDraw_ < theme::kPanelFadeSeconds;
        double since = seen != appeared_.end() ? seen->second : continuous ? time_ : time_ - theme::kPanelFadeSeconds;
        appearedNow_[&object] = since;
        float opened = static_cast<float>(std::clamp((time_ - since) / theme::kPanelFadeSeconds, 0.0, 1.0));
        fade_ *= opened;
        // What the panel holds rises into place as it fades in, easing out.
        float rest = 1.0f - opened;
        slide_ -= theme::kPanelRise * rest * rest;
    }

    // The screen's own panels and buttons (not its full-screen shades): the
    // HUD under them keeps its arrows and labels out from under them.
    if (shade && rectTransform && (rect.width < 1280.0f || rect.height < 720.0f)) {
        const bool onCanvas = object.parent() && enabledComponent<Canvas>(*object.parent());
        if (onCanvas || enabledComponent<Button>(object) || enabledComponent<HoldButton>(object)) panelsNow_.push_back(rect);
    }

    Button* button = enabledComponent<Button>(object);
    bool pressed = button && pointer_->pressedButton.get() == button;
    bool chosen = button && !button->interactable && button->marksChoice;
    bool disabled = button && !button->interactable && !chosen;
    const std::string path = button ? object.path() : std::string();
    if (button) record.buttons.push_back({path, button->interactable, pressed});

    // The minimap: its frame, then the map inside it; nothing at all while a
    // cutscene draws.
    if (MapView* map = enabledComponent<MapView>(object)) {
        if (Image* frame = enabledComponent<Image>(object)) {
            Color c = frame->color;
            c.a *= fade_;
            drawSkinnedBox(rect, *frame, c, false, 1.0f);
        }
        Rect inner{rect.x + 4, rect.y + 4, rect.width - 8, rect.height - 8};
        minimap_.draw(*map, inner, fade_, record);
        return;
    }

    if (Image* image = enabledComponent<Image>(object)) {
        Color c = image->color;
        c.a *= fade_;
        if (disabled) c = disabledLook(c);
        else if (pressed) c = scaled(c, 0.78f);
        float fill = std::clamp(image->fillAmount, 0.0f, 1.0f);
        if (image->cornerRadius > 0.0f && image->sprite.empty()) {
            // The chosen one of a set wears the ring of a pick for this draw.
            bool ring = image->ring;
            image->ring = ring || chosen;
            drawSkinnedBox(rect, *image, c, pressed, fill);
            image->ring = ring;
            if (chosen)
                drawText({rect.x + rect.width - 44, rect.y, 36, rect.height}, theme::icon::kCheck, 30, TextAlignment::Center,
                         Color(1, 1, 1, fade_), viewport, TextFont::Icon);
        } else {
            Rect filled = rect;
            filled.width *= fill;
            unsigned texture = image->sprite.empty() ? 0 : images_.texture(image->sprite);
            // A picture still loading (or unreadable) shows a faint tile in
            // its place rather than a blank white one.
            if (texture != 0 || image->sprite.empty()) painter_.texturedRect(filled, texture, c, {0, 0}, {fill, 1});
            else painter_.roundedRect(filled, std::min(filled.width, filled.height) * 0.2f, Color(1, 1, 1, 0.08f * c.a),
                                      Color(1, 1, 1, 0.08f * c.a));
            if (pressed) painter_.outlineRect(rect, Color(1, 1, 1, 0.8f), 3);
        }
    }

    if (Slider* slider = enabledComponent<Slider>(object)) {
        float span = slider->maxValue - slider->minValue;
        float t = span > 0 ? std::clamp((slider->value - slider->minValue) / span, 0.0f, 1.0f) : 0.0f;
        painter_.fillRect({rect.x, rect.y, rect.width * t, rect.height}, Color(0.25f, 0.75f, 0.35f));
        float knob = std::max(rect.height * 1.4f, 16.0f);
        painter_.fillRect({rect.x + rect.width * t - knob * 0.25f, rect.y + (rect.height - knob) * 0.5f, knob * 0.5f, knob},
                          Color(0.95f, 0.95f, 0.95f));
    }

    if (InputField* field = enabledComponent<InputField>(object)) {
        Rect inner{rect.x + 12, rect.y, std::max(0.0f, rect.width - 24), rect.height};
        int size = std::clamp(static_cast<int>(rect.height * 0.5f), 12, 40);
        bool empty = field->text.empty();
        const std::string& shown = empty ? field->placeholder : field->text;
        painter_.pushClip(rect);
        drawText(inner, shown, size, TextAlignment::Left,
                 empty ? Color(0.45f, 0.45f, 0.45f, fade_) : Color(0.08f, 0.08f, 0.1f, fade_), viewport);
        bool focused = pointer_->focusedField.get() == field || field->focused;
        if (focused && std::fmod(time_, 1.0) < 0.55) {
            float width = empty ? 0.0f : texts_.lineWidth(field->text, int(std::lround(size * viewport.scale()))) / viewport.scale();
            float cursorHeight = size * 1.15f;
            painter_.fillRect({inner.x + std::min(width, inner.width) + 2, rect.y + (rect.height - cursorHeight) * 0.5f, 2,
                               cursorHeight},
                              Color(0.1f, 0.1f, 0.1f));
        }
        painter_.popClip();
        record.texts.push_back({object.path(), shown});
    }

    if (Text* text = enabledComponent<Text>(object)) {
        Color c = text->color;
        c.a *= fade_;
        GameObject* parent = object.parent();
        Button* owner = parent ? enabledComponent<Button>(*parent) : nullptr;
        if (owner && !owner->interactable && !owner->marksChoice) c.a *= 0.55f;
        // A pressed button's label sinks with it.
        Rect at = rect;
        if (owner && pointer_->pressedButton.get() == owner) at.y -= theme::kPressedSink;
        int size = text->fontSize;
        if (text->motion == Text::Motion::Countdown) {
            // The last ten seconds beat once a second in the danger colour.
            int minutes = 0, seconds = 0;
            if (std::sscanf(text->text.c_str(), "%d:%d", &minutes, &seconds) == 2 && minutes == 0 && seconds < 10) {
                float beat = static_cast<float>(std::fabs(std::sin(time_ * kPi)));
                size = static_cast<int>(std::lround(float(size) * (1.0f + 0.18f * beat)));
                c = {theme::kDanger.r + (1 - theme::kDanger.r) * (1 - beat) * 0.4f, theme::kDanger.g * (0.6f + 0.4f * beat),
                     theme::kDanger.b, c.a};
            }
        }
        drawText(at, animatedText(*text), size, text->alignment, c, viewport, text->font);
        if (!text->text.empty()) record.texts.push_back({object.path(), text->text});
    }

    bool clips = enabledComponent<ScrollList>(object) != nullptr;
    if (clips) painter_.pushClip(rect);
    for (const auto& child : object.children()) drawElement(*child, viewport, record);
    if (clips) painter_.popClip();
    // A keyboard player sees which key presses the button.
    if (const char* cap = button && !pointer_->touchSeen ? keyCapFor(path) : nullptr) drawKeyCap(rect, cap, pressed, viewport);
    fade_ = outerFade;
    slide_ = outerSlide;
}

}  // namespace pd
