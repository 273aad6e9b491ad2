#pragma once
// Numbers as the player reads them: the shortest text that reads back as
// the same float ("150", "12.5", "0.1"), in plain notation unless the
// exponent form is shorter. The same digits in every build: the WebAssembly
// toolchain's C++ library has no floating-point std::to_chars, so this is
// worked out from printf's correctly rounded digits instead.

#include <string>

namespace pd {

std::string shortestNumberText(float value);

}  // namespace pd
