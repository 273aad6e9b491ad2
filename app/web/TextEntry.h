#pragma once
// Typing on a phone: a canvas cannot bring up the on-screen keyboard, so
// while the game wants text (a name field has focus) the page focuses a
// hidden text box, and what is typed there comes back as the same SDL text
// and key events a desktop keyboard would send.

namespace pd {

class TextEntry {
public:
    // Once per frame: follows the game's text input on and off.
    void follow();
    // Whether a text field lies under this point of the canvas (CSS pixels
    // from its top-left). The page asks inside the tap itself: a phone
    // raises its keyboard only for a focus given while handling a tap.
    static bool fieldAt(double cssX, double cssY);

private:
    bool active_ = false;
};

}  // namespace pd
