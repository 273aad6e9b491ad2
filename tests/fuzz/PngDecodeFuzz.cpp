// Fuzzes the icon decoder with any bytes as a downloaded PNG: a picture
// within the pixel limit, or an error, never more memory than the limit.

#include <cstdint>
#include <string>

#include "app/game/PngDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    pd::DecodedImage image;
    std::string error;
    if (pd::PngDecoder::decodeBytes(data, size, image, error)) {
        const std::size_t pixels = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
        if (pixels == 0 || pixels > pd::PngDecoder::kMaxPixels || image.rgba.size() != pixels * 4) __builtin_trap();
    } else if (error.empty()) {
        __builtin_trap();
    }
    return 0;
}
