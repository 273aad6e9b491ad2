#pragma once
// PNG to RGBA for textures, with a limit on pixels: the icons come from a
// download, and a small file may declare a picture of hundreds of
// megabytes. No GL here, so it runs on any thread (and under the fuzzer).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pd {

struct DecodedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, rows top to bottom
};

class PngDecoder {
public:
    // An icon is drawn a few hundred pixels wide at most.
    static constexpr std::size_t kMaxPixels = 1024 * 1024;
    static constexpr int kMaxSide = 4096;

    // False with `error` set when the data is not a PNG, is damaged, or
    // declares more than kMaxPixels (checked before anything is decoded).
    static bool decodeFile(const std::string& path, DecodedImage& out, std::string& error);
    static bool decodeBytes(const void* data, std::size_t size, DecodedImage& out, std::string& error);
};

}  // namespace pd
