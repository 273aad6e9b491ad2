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
};

}  // namespace pd
