#pragma once
// A picture on the interface: a named icon or file, drawn in its rectangle,
// optionally only partly filled.

#include <string>

#include "engine/ui/Graphic.h"

namespace pd {

class Image : public Graphic {
public:
    std::string sprite;      // name of an icon or picture under data/, or a file path
    float fillAmount = 1.0f;
    // The skin: rounded corners (virtual pixels; 0 draws a plain rectangle)
    // with a soft drop shadow and a top-to-bottom gradient.
    float cornerRadius = 0.0f;
    bool shadow = false;
    bool ring = false;  // a light ring around it: the item picked
};

}  // namespace pd
