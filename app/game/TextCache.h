#pragma once
// Texts drawn with SDL2_ttf into the interface atlas (a texture of their
// own only when one is too big for it), kept while they are in use: a label
// costs one render when it appears or changes, not one per frame.

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include "app/game/UiAtlas.h"
#include "engine/ui/Text.h"

typedef struct _TTF_Font TTF_Font;
struct SDL_Surface;

namespace pd {

struct TextTexture {
    unsigned texture = 0;       // white RGBA, for a text too big for the atlas; else 0
    AtlasRegion region;         // where the atlas holds it
    std::uint64_t generation = 0;  // the atlas's, when it was placed
    int width = 0, height = 0;  // pixels, of the whole text box as laid out
    // The part with ink in it, in pixels from the box's top-left: only that
    // is stored and drawn (a wrapped text's box is as wide as its wrap).
    int inkX = 0, inkY = 0, inkWidth = 0, inkHeight = 0;
};

class TextCache {
public:
    TextCache() = default;
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `bodyFontPath` draws the body text; the title and icon fonts come from
    // the theme and fall back to the body font where they are missing.
    bool open(const std::string& bodyFontPath, std::string& error);
    // Where texts go; without one, each gets a texture of its own.
    void useAtlas(UiAtlas* atlas) { atlas_ = atlas; }
    // White text (the painter tints it), wrapped at `wrapWidth` pixels (0:
    // only at line breaks). Null for empty text or when rendering failed.
    const TextTexture* get(const std::string& utf8, int pixelSize, int wrapWidth, TextAlignment alignment,
                           TextFont face = TextFont::Body);
    // Measures a single line without making a texture.
    int lineWidth(const std::string& utf8, int pixelSize, TextFont face = TextFont::Body);
    // The widest single word, so a caller can shrink a text until no word
    // has to break in the middle.
    int widestWord(const std::string& utf8, int pixelSize, TextFont face = TextFont::Body);
    // Drops textures not used for a while.
    void endFrame();
    std::size_t size() const { return entries_.size(); }

private:
    TTF_Font* font(int pixelSize, TextFont face);
    using Key = std::tuple<std::string, int, int, int, int>;
    struct Entry { TextTexture texture; std::uint64_t lastUsed = 0; bool drawn = false; };
    bool upload(SDL_Surface* rgba, TextTexture& out);
    std::string paths_[3];  // by TextFont
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::map<Key, Entry> entries_;
    // Widest words, asked for by every text every frame: measured once.
    std::map<std::tuple<std::string, int, int>, int> widestWords_;
    std::uint64_t frame_ = 0;
    UiAtlas* atlas_ = nullptr;
};

}  // namespace pd
