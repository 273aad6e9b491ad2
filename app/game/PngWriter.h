#pragma once
// Writes RGB pictures as PNG files with no library: uncompressed deflate
// blocks are valid PNG, and screenshots only need to be readable.

#include <cstdint>
#include <string>
#include <vector>

namespace pd {

// `rgb` holds height rows of width * 3 bytes, top row first.
bool writePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgb);

}  // namespace pd
