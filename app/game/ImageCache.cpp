#include "app/game/ImageCache.h"

#include <SDL.h>
#include <png.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "app/game/GL.h"
#include "engine/core/Log.h"

namespace pd {

namespace {

unsigned upload(int width, int height, const void* rgba, int rowLength) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

// Downloaded icons are outside input: a bad or huge file is refused.
unsigned loadPng(const std::string& path, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        error = image.message;
        return 0;
    }
    if (image.width == 0 || image.height == 0 || image.width > 4096 || image.height > 4096) {
        png_image_free(&image);
        error = "size " + std::to_string(image.width) + "x" + std::to_string(image.height) + " is out of range";
        return 0;
    }
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        error = image.message;
        png_image_free(&image);
        return 0;
    }
    return upload(static_cast<int>(image.width), static_cast<int>(image.height), pixels.data(), 0);
}

}  // namespace

ImageCache::~ImageCache() {
    for (auto& [name, texture] : textures_)
        if (texture) glDeleteTextures(1, &texture);
}

unsigned ImageCache::texture(const std::string& sprite) {
    auto it = textures_.find(sprite);
    if (it != textures_.end()) return it->second;
    unsigned t = load(sprite);
    textures_[sprite] = t;
    return t;
}

unsigned ImageCache::load(const std::string& sprite) {
    std::error_code ec;
    std::string path;
    for (const std::string& candidate : {sprite, dataRoot_ + "/" + sprite, dataRoot_ + "/" + sprite + ".bmp",
                                         dataRoot_ + "/icons/" + sprite + ".bmp"})
        if (std::filesystem::is_regular_file(candidate, ec)) {
            path = candidate;
            break;
        }
    if (path.empty()) return 0;
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0) {
        std::string error;
        unsigned texture = loadPng(path, error);
        if (!texture)
            Log::warningOnce("sprite:" + path, "Cannot read the picture " + path + " (" + error +
                                                   "); drawing its colour instead.");
        return texture;
    }
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (!loaded) {
        Log::warningOnce("sprite:" + path, "Cannot read the picture " + path + " (" + SDL_GetError() +
                                               "); drawing its colour instead.");
        return 0;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return 0;
    unsigned texture = upload(rgba->w, rgba->h, rgba->pixels, rgba->pitch / 4);
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace pd
