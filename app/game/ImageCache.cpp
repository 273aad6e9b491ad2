#include "app/game/ImageCache.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace pd {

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
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (!loaded) {
        Log::warningOnce("sprite:" + path, "Cannot read the picture " + path + " (" + SDL_GetError() +
                                               "); drawing its colour instead.");
        return 0;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return 0;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    SDL_FreeSurface(rgba);
    return texture;
}

}  // namespace pd
