/*
 * Turns strings into drawable pictures once and hands the same result out while it stays in use.
 * get() looks a text up by its content and layout, renders it on a miss and lets upload() put its
 * ink in the atlas, or in a separate texture when that is not possible. endFrame() advances the
 * frame count that ages the entries. Fonts are opened on demand per face and size and stay open
 * until destruction. The GL calls, the destructor's included, need a current context.
 */
#include "app/game/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <vector>

#include "app/game/GL.h"
#include "engine/core/Log.h"
#include "engine/ui/Theme.h"

namespace pd {

namespace {
constexpr std::uint64_t kKeepFrames = 120;
}

TextCache::~TextCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.texture.texture);
    for (auto& [size, f] : fonts_) TTF_CloseFont(f);
    if (TTF_WasInit()) TTF_Quit();
}

// Tries each face at size 28 to learn whether its file opens; those fonts stay cached. Only a body
// font that fails together with its fallback makes this return false.
bool TextCache::open(const std::string& bodyFontPath, std::string& error) {
    if (!TTF_WasInit() && TTF_Init() != 0) {
        error = std::string("SDL_ttf: ") + TTF_GetError();
        return false;
    }
    paths_[int(TextFont::Body)] = bodyFontPath;
    if (!font(28, TextFont::Body)) {
        // A machine without the theme's body font still shows every word.
        Log::warning("Cannot open the font " + bodyFontPath + "; using " + theme::kFallbackFont);
        paths_[int(TextFont::Body)] = theme::kFallbackFont;
        if (!font(28, TextFont::Body)) {
            error = "cannot open the font " + bodyFontPath + ": " + TTF_GetError();
            return false;
        }
    }
    paths_[int(TextFont::Title)] = theme::kTitleFont;
    paths_[int(TextFont::Icon)] = theme::kIconFont;
    for (TextFont face : {TextFont::Title, TextFont::Icon})
        if (!font(28, face)) paths_[int(face)] = paths_[int(TextFont::Body)];
    return true;
}

// Sizes outside 4 to 400 share the font at the limit. A failed open is not stored, so it is tried
// again on the next call, but logged once per path.
TTF_Font* TextCache::font(int pixelSize, TextFont face) {
    pixelSize = std::clamp(pixelSize, 4, 400);
    auto key = std::make_pair(int(face), pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    const std::string& path = paths_[int(face)];
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
    if (!f) {
        Log::errorOnce("font:" + path, "Cannot open the font " + path + ": " + TTF_GetError());
        return nullptr;
    }
    fonts_[key] = f;
    return f;
}

int TextCache::lineWidth(const std::string& utf8, int pixelSize, TextFont face) {
    TTF_Font* f = font(pixelSize, face);
    int w = 0, h = 0;
    if (!f || utf8.empty() || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
    return w;
}

int TextCache::widestWord(const std::string& utf8, int pixelSize, TextFont face) {
    auto key = std::make_tuple(utf8, pixelSize, int(face));
    if (auto it = widestWords_.find(key); it != widestWords_.end()) return it->second;
    if (widestWords_.size() > 4000) widestWords_.clear();  // a long run's old texts
    // Taken after the possible clear, which would have left it dangling. A new slot starts at 0,
    // the answer for a text without words.
    int& widest = widestWords_[key];
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t end = utf8.find_first_of(" \n", start);
        if (end == std::string::npos) end = utf8.size();
        // "stop now" is measured as 0 to 4 and 5 to 8. Two separators in a row give end equal to
        // start and are skipped.
        if (end > start) widest = std::max(widest, lineWidth(utf8.substr(start, end - start), pixelSize, face));
        start = end + 1;
    }
    return widest;
}

// The pointer refers to the cache entry itself, so use it within the frame: endFrame() may drop
// the entry, and so may a later call for the same text once the atlas has started over.
const TextTexture* TextCache::get(const std::string& utf8, int pixelSize, int wrapWidth, TextAlignment alignment,
                                  TextFont face) {
    if (utf8.empty()) return nullptr;
    Key key{utf8, pixelSize, wrapWidth, static_cast<int>(alignment), static_cast<int>(face)};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        Entry& found = it->second;
        found.lastUsed = frame_;
        // Only atlas texts can go stale this way; a texture of its own is untouched when the atlas
        // starts over.
        bool stale = found.drawn && !found.texture.texture && atlas_ && found.texture.generation != atlas_->generation();
        if (!stale) return found.drawn ? &found.texture : nullptr;
        entries_.erase(it);  // the atlas started over: drawn again below
    }
    // The entry exists before rendering, so a failure is remembered with drawn false and the text
    // is not tried again every frame.
    Entry& entry = entries_[key];
    entry.lastUsed = frame_;
    TTF_Font* f = font(pixelSize, face);
    if (!f) return nullptr;
    // The font is shared by all texts of its face and size, so the alignment is set anew before
    // each render.
    TTF_SetFontWrappedAlign(f, alignment == TextAlignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                               : alignment == TextAlignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                   : TTF_WRAPPED_ALIGN_CENTER);
    SDL_Surface* rendered =
        TTF_RenderUTF8_Blended_Wrapped(f, utf8.c_str(), SDL_Color{255, 255, 255, 255}, static_cast<Uint32>(wrapWidth));
    if (!rendered) {
        // Bad UTF-8 from a translation or a download must not take the frame down.
        Log::warningOnce("text:" + utf8, "Cannot draw the text \"" + utf8 + "\": " + TTF_GetError());
        return nullptr;
    }
    // This format puts the bytes in memory as R, G, B, A on any machine, which upload() counts on
    // when it reads alpha at offset 3.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    entry.drawn = upload(rgba, entry.texture);
    SDL_FreeSurface(rgba);
    return entry.drawn ? &entry.texture : nullptr;
}

// Fills in the size and ink box, then tries the atlas first and falls back to a separate RGBA
// texture.
bool TextCache::upload(SDL_Surface* rgba, TextTexture& out) {
    out.width = rgba->w;
    out.height = rgba->h;
    out.inkWidth = rgba->w;
    out.inkHeight = rgba->h;
    if (atlas_) {
        // Only the coverage goes in (the painter tints it), and only where there is ink.
        const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
        auto alpha = [&](int x, int y) { return pixels[y * rgba->pitch + x * 4 + 3]; };
        // The bounds start inside out, so the first inked pixel sets all four, and x1 still at -1
        // means there was none.
        int x0 = rgba->w, y0 = rgba->h, x1 = -1, y1 = -1;
        for (int y = 0; y < rgba->h; ++y)
            for (int x = 0; x < rgba->w; ++x)
                if (alpha(x, y)) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x);
                    y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        if (x1 < 0) {  // all blank (spaces): nothing to draw
            out.inkWidth = out.inkHeight = 0;
            return true;
        }
        // Both bounds are inclusive: ink in columns 3 to 10 is 8 pixels wide.
        out.inkX = x0, out.inkY = y0, out.inkWidth = x1 - x0 + 1, out.inkHeight = y1 - y0 + 1;
        std::vector<std::uint8_t> coverage(std::size_t(out.inkWidth) * std::size_t(out.inkHeight));
        for (int y = 0; y < out.inkHeight; ++y)
            for (int x = 0; x < out.inkWidth; ++x)
                coverage[std::size_t(y) * std::size_t(out.inkWidth) + std::size_t(x)] = alpha(x0 + x, y0 + y);
        if (atlas_->place(out.inkWidth, out.inkHeight, coverage.data(), out.inkWidth, out.region)) {
            out.generation = atlas_->generation();
            return true;
        }
        // The atlas refused it, so the whole box is uploaded below and the ink box has to cover
        // all of it again.
        out.inkX = out.inkY = 0, out.inkWidth = rgba->w, out.inkHeight = rgba->h;
    }
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // SDL may pad its rows, so GL is told the real row length in pixels. It goes back to 0
    // afterwards because the atlas uploads tightly packed rows and does not set it.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    out.texture = texture;
    return true;
}

// Sweeps every 60th frame, so an entry lasts 121 to 180 frames after its last use: one used at
// frame 10 survives the sweep at 120 and goes at 180. Its atlas space is not handed back.
void TextCache::endFrame() {
    ++frame_;
    if (frame_ % 60 != 0) return;
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.texture.texture) glDeleteTextures(1, &it->second.texture.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace pd
