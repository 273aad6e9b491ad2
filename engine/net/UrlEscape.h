#pragma once
// Percent-encoding for query values (analytics hits, store links). Works on
// bytes, so UTF-8 text comes out as one %XX per byte.

#include <string>
#include <string_view>

namespace pd {

// Every byte outside A-Z a-z 0-9 - . _ ~ becomes %XX (upper-case hex).
std::string urlEscape(std::string_view utf8);

// The reverse: %XX (either case) becomes its byte; '+' stays '+', and a '%'
// not followed by two hex digits is kept as it stands.
std::string urlUnescape(std::string_view escaped);

}  // namespace pd
