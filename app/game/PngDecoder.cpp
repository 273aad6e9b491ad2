/*
 * Decodes a PNG from a path or from memory into RGBA bytes with libpng's simplified API. Both
 * entry points read just the header, then hand the open image to finish, which checks the declared
 * size before it allocates and decodes.
 */
#include "app/game/PngDecoder.h"

#include <png.h>

namespace pd {

namespace {

bool finish(png_image& image, DecodedImage& out, std::string& error) {
    const std::size_t pixels = static_cast<std::size_t>(image.width) * image.height;
    // The side limits bound the product: 4096x4096 still fits a 32-bit size_t. A 4096x256 picture
    // is exactly kMaxPixels and passes; 4096x257 fails.
    if (image.width == 0 || image.height == 0 || image.width > PngDecoder::kMaxSide ||
        image.height > PngDecoder::kMaxSide || pixels > PngDecoder::kMaxPixels) {
        error = "size " + std::to_string(image.width) + "x" + std::to_string(image.height) +
                " is more than an icon may have (" + std::to_string(PngDecoder::kMaxPixels) + " pixels)";
        png_image_free(&image);
        return false;
    }
    // Set before PNG_IMAGE_SIZE, which depends on it; libpng then converts grey and palette
    // pictures to four bytes a pixel.
    image.format = PNG_FORMAT_RGBA;
    out.rgba.assign(PNG_IMAGE_SIZE(image), 0);
    if (!png_image_finish_read(&image, nullptr, out.rgba.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        out.rgba.clear();
        return false;
    }
    out.width = static_cast<int>(image.width);
    out.height = static_cast<int>(image.height);
    return true;
}

}  // namespace

bool PngDecoder::decodeFile(const std::string& path, DecodedImage& out, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return finish(image, out, error);
}

bool PngDecoder::decodeBytes(const void* data, std::size_t size, DecodedImage& out, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data, size)) {
        error = image.message;
        png_image_free(&image);
        return false;
    }
    return finish(image, out, error);
}

}  // namespace pd
