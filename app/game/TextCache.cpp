#include "app/game/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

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
    int& widest = widestWords_[key];
    std::size_t start = 0;
    while (start < utf8.size()) {
        std::size_t end = utf8.find_first_of(" \n", start);
        if (end == std::string::npos) end = utf8.size();
        if (end > start) widest = std::max(widest, lineWidth(utf8.substr(start, end - start), pixelSize, face));
        start = end + 1;
    }
    return widest;
}

const TextTexture* TextCache::get(const std::string& utf8, int pixelSize, int wrapWidth, TextAlignment alignment,
                                  TextFont face) {
    if (utf8.empty()) return nullptr;
    Key key{utf8, pixelSize, wrapWidth, static_cast<int>(alignment), static_cast<int>(face)};
    auto it = entries_.find(key);
    if (it != entries_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture.texture ? &it->second.texture : nullptr;
    }
    Entry& entry = entries_[key];
    entry.lastUsed = frame_;
    TTF_Font* f = font(pixelSize, face);
    if (!f) return nullptr;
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
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return nullptr;
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, rgba->pitch / 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rgba->w, rgba->h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba->pixels);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    entry.texture = {texture, rgba->w, rgba->h};
    SDL_FreeSurface(rgba);
    return &entry.texture;
}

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
