#pragma once
// Which GL the window got, for the log: the renderer and the version of the
// current context, in the desktop window and the browser's canvas alike.

#include <string>

namespace pd {

std::string glDescription();

}  // namespace pd
