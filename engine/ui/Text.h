#pragma once
// A line or block of text on the interface, UTF-8, at a size and alignment.

#include <string>

#include "engine/ui/Graphic.h"

namespace pd {

enum class TextAlignment { Left, Center, Right };
// Which of the theme's fonts draws the text: the body font, the rounded
// display font for titles and big numbers, or the icon font.
enum class TextFont { Body, Title, Icon };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;  // UTF-8
    int fontSize = 28;
    TextAlignment alignment = TextAlignment::Center;
    TextFont font = TextFont::Body;
    // How the window animates the text: a number that counts up to each new
    // value (cash), or a countdown "m:ss" that pulses in its last ten seconds.
    enum class Motion { None, CountUp, Countdown };
    Motion motion = Motion::None;
};

}  // namespace pd
