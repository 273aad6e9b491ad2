// Reflection tables and small behaviours of the interface widgets.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace pd {

bool Button::press() {
    if (!pressable()) return false;
    onClick.invoke();
    return true;
}

// minValue must not exceed maxValue, as std::clamp is undefined for a reversed range. Writing the
// value field directly, which reflection also exposes, skips the clamp.
void Slider::setValue(float v) { value = std::clamp(v, minValue, maxValue); }

static std::size_t codePoints(const std::string& s) {
    // Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a two-byte letter such
    // as é counts once.
    return static_cast<std::size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

void InputField::typeText(const std::string& utf8) {
    std::string next = utf8;
    // A negative limit also means no limit; without this check the cast below would turn it into a
    // huge number.
    if (characterLimit > 0) {
        while (codePoints(next) > static_cast<std::size_t>(characterLimit)) {
            next.pop_back();
            while (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xC0) == 0x80) next.pop_back();
            if (!next.empty() && (static_cast<unsigned char>(next.back()) & 0xC0) == 0xC0) next.pop_back();
        }
    }
    text = next;
    // The text is replaced before the events run, so handlers read the new value. Both run on each
    // call, even when the text is the same as before.
    onValueChanged.invoke();
    onEndEdit.invoke();
}

GameObject* ScrollList::content() const { return gameObject().child(0); }

void ScrollList::layout() {
    GameObject* c = content();
    if (!c) return;
    float y = -scroll;
    for (std::size_t i = 0; i < c->childCount(); ++i) {
        GameObject* row = c->child(i);
        // An inactive row takes no space: the rows after it close up.
        if (!row->activeSelf()) continue;
        if (auto* r = row->getComponent<RectTransform>()) {
            // Both anchors lie on the content's top edge and the pivot on the row's top, so y
            // places the row's top edge; a zero sizeDelta.x keeps the row as wide as the content.
            r->anchorMin = {0, 1};
            r->anchorMax = {1, 1};
            r->pivot = {0.5f, 1};
            r->anchoredPosition = {0, y};
            r->sizeDelta = {0, rowHeight};
        }
        // With scroll 0, height 120 and spacing 8, row tops lie at 0, -128 and -256. An active row
        // without a RectTransform is not placed but still uses up its slot.
        y -= rowHeight + spacing;
    }
}

PD_REFLECT(Canvas) { r.field("sortOrder", &Canvas::sortOrder); }
PD_REFLECT(Image) { r.field("sprite", &Image::sprite).field("raycastTarget", &Image::raycastTarget); }
PD_REFLECT(Text) { r.field("text", &Text::text).field("fontSize", &Text::fontSize); }
PD_REFLECT(Button) { r.field("interactable", &Button::interactable).method("press", &Button::press); }
PD_REFLECT(Slider) { r.field("value", &Slider::value).field("minValue", &Slider::minValue).field("maxValue", &Slider::maxValue); }
PD_REFLECT(InputField) { r.field("text", &InputField::text).field("characterLimit", &InputField::characterLimit); }
PD_REFLECT(ScrollList) { r.field("scroll", &ScrollList::scroll); }

}  // namespace pd
