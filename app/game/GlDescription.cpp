/*
 * Joins the current GL context's renderer and version strings for the log; a string GL cannot give
 * becomes "?".
 */
#include "app/game/GlDescription.h"

#include "app/game/GL.h"

namespace pd {

std::string glDescription() {
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer ? renderer : "?") + " / " + (version ? version : "?");
}

}  // namespace pd
