#pragma once
// A line or block of text on the interface, UTF-8, at a size and alignment.

#include <string>

#include "engine/ui/Graphic.h"

namespace pd {

enum class TextAlignment { Left, Center, Right };

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }
    std::string text;  // UTF-8
    int fontSize = 28;
    TextAlignment alignment = TextAlignment::Center;
};

}  // namespace pd
