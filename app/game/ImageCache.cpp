/*
 * Maps sprite names to GL textures, loading each on first use and keeping the entry until the
 * cache goes. A BMP is decoded and uploaded within the first call. A PNG passes through
 * askIfChanged, which hands the path to the loader, and pickUp, which uploads the pixels on a
 * later call, so a PNG advances only while its sprite is being asked for. The GL calls need the
 * context current, in the destructor too.
 */
#include "app/game/ImageCache.h"

#include <SDL.h>

#include <optional>
#include <system_error>

#include "app/game/GL.h"
#include "app/game/ImageLoader.h"
#include "engine/core/Log.h"

namespace pd {

namespace {

// rowLength is counted in pixels, and 0 means the rows are tightly packed. It is set back to 0
// afterwards because it is context state that would skew later uploads.
unsigned upload(int width, int height, const void* rgba, int rowLength) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rowLength);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    // No mipmaps are uploaded, and GL's default minifying filter needs them, so without this line
    // the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

ImageCache::ImageCache() : loader_(std::make_unique<ImageLoader>()) {}

ImageCache::~ImageCache() {
    for (auto& [name, entry] : textures_)
        if (entry.texture) glDeleteTextures(1, &entry.texture);
}

unsigned ImageCache::texture(const std::string& sprite) {
    auto it = textures_.find(sprite);
    // Failures are kept as well: a name that matched no file stays at 0 and is not searched for
    // again.
    if (it == textures_.end()) it = textures_.emplace(sprite, load(sprite)).first;
    Entry& entry = it->second;
    if (entry.waiting)
        pickUp(entry);
    else if (entry.png)
        askIfChanged(entry);
    return entry.texture;
}

void ImageCache::pickUp(Entry& entry) {
    std::optional<ImageLoader::Result> result = loader_->take(entry.path);
    if (!result) return;
    // Cleared on failure too, so a broken file is not asked for again until its time or size
    // changes.
    entry.waiting = false;
    if (!result->ok) {
        Log::warningOnce("sprite:" + entry.path, "Cannot read the picture " + entry.path + " (" + result->error +
                                                     "); drawing its colour instead.");
        return;
    }
    // A changed file keeps its old picture on screen until the new one is in.
    if (entry.texture) glDeleteTextures(1, &entry.texture);
    entry.texture = upload(result->image.width, result->image.height, result->image.rgba.data(), 0);
}

void ImageCache::askIfChanged(Entry& entry) {
    const auto now = std::chrono::steady_clock::now();
    // At most one look at the disk per second for each sprite, however often it is drawn.
    if (now - entry.checked < std::chrono::seconds(1)) return;
    entry.checked = now;
    std::error_code ec;
    const auto stamp = std::filesystem::last_write_time(entry.path, ec);
    const auto size = std::filesystem::file_size(entry.path, ec);
    // A file that has gone missing keeps the picture already loaded.
    if (ec || (stamp == entry.stamp && size == entry.size)) return;
    entry.stamp = stamp;
    entry.size = size;
    entry.waiting = true;
    loader_->request(entry.path);
}

ImageCache::Entry ImageCache::load(const std::string& sprite) {
    Entry entry;
    std::error_code ec;
    std::string path;
    for (const std::string& candidate : {sprite, dataRoot_ + "/" + sprite, dataRoot_ + "/" + sprite + ".bmp",
                                         dataRoot_ + "/icons/" + sprite + ".bmp"})
        if (std::filesystem::is_regular_file(candidate, ec)) {
            path = candidate;
            break;
        }
    if (path.empty()) return entry;
    entry.path = path;
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".png") == 0) {
        entry.png = true;
        // Dated two seconds back so that askIfChanged gets past its one-second limit and makes the
        // first request now.
        entry.checked = std::chrono::steady_clock::now() - std::chrono::seconds(2);
        askIfChanged(entry);
        return entry;
    }
    SDL_Surface* loaded = SDL_LoadBMP(path.c_str());
    if (!loaded) {
        Log::warningOnce("sprite:" + path, "Cannot read the picture " + path + " (" + SDL_GetError() +
                                               "); drawing its colour instead.");
        return entry;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return entry;
    // SDL gives the pitch in bytes; at four bytes a pixel, a pitch of 256 is a row of 64.
    entry.texture = upload(rgba->w, rgba->h, rgba->pixels, rgba->pitch / 4);
    SDL_FreeSurface(rgba);
    return entry;
}

}  // namespace pd
