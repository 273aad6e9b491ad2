#include "app/web/TextEntry.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cstring>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InterfaceHitTest.h"
#include "engine/ui/ScreenFit.h"

// clang-format off
EM_JS(void, pd_text_entry_show, (int active), {
    if (window.policeday && window.policeday.textEntry) window.policeday.textEntry(!!active);
});
// clang-format on

namespace {

void pushKey(SDL_Keycode code) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = code;
        e.key.keysym.scancode = SDL_GetScancodeFromKey(code);
        SDL_PushEvent(&e);
    }
}

}  // namespace

extern "C" {

// Text typed into the page's text box, in pieces that fit SDL's event and
// never split a UTF-8 sequence.
EMSCRIPTEN_KEEPALIVE void pd_type(const char* utf8) {
    std::string text = utf8 ? utf8 : "";
    const std::size_t room = sizeof(SDL_TextInputEvent::text) - 1;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = std::min(text.size(), at + room);
        while (end < text.size() && end > at && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::memcpy(e.text.text, text.data() + at, end - at);
        SDL_PushEvent(&e);
        at = end;
    }
}

// 8: backspace, 13: enter.
EMSCRIPTEN_KEEPALIVE void pd_key(int code) {
    if (code == 8) pushKey(SDLK_BACKSPACE);
    else if (code == 13) pushKey(SDLK_RETURN);
}

}  // extern "C"

namespace pd {

bool TextEntry::fieldAt(double cssX, double cssY) {
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
    int width = 0, height = 0;
    emscripten_get_canvas_element_size("#canvas", &width, &height);
    if (cssWidth <= 0 || cssHeight <= 0 || width <= 0 || height <= 0) return false;
    // The picture the player sees is the canvas's backing store stretched
    // over its CSS box: map through that, as the game's last frame drew it.
    ScreenFit fit = fitVirtualScreen(width, height);
    float x = static_cast<float>(cssX * width / cssWidth);
    float y = static_cast<float>(height - cssY * height / cssHeight);
    Vec2 point{(x - static_cast<float>(fit.x)) / fit.scale(), (y - static_cast<float>(fit.y)) / fit.scale()};
    for (GameObject* o = hitTestInterface(point).element; o; o = o->parent())
        if (auto* field = o->getComponent<InputField>(); field && field->isActiveAndEnabled()) return true;
    return false;
}

void TextEntry::follow() {
    bool active = SDL_IsTextInputActive() == SDL_TRUE;
    if (active == active_) return;
    active_ = active;
    pd_text_entry_show(active ? 1 : 0);
}

}  // namespace pd
