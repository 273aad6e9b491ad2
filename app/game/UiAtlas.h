#pragma once
// One coverage texture (a single 8-bit channel) that holds every text the
// interface shows and the rounded corners of its panels, buttons and
// shadows, so a whole layer of the interface draws from one texture in one
// batch. Regions are packed in shelves; when the texture is full it starts
// over, and whoever placed a region sees the generation change and places
// it again.

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

#include "engine/math/Vec.h"

namespace pd {

struct AtlasRegion {
    Vec2 uvMin, uvMax;  // texture coordinates; v grows downwards, as the rows are stored
};

class UiAtlas {
public:
    static constexpr int kSize = 2048;

    UiAtlas() = default;
    ~UiAtlas();
    UiAtlas(const UiAtlas&) = delete;
    UiAtlas& operator=(const UiAtlas&) = delete;

    void create();
    unsigned texture() const { return texture_; }
    // Called before the texture starts over, so batched vertices that point
    // into it are drawn first.
    void setBeforeReset(std::function<void()> flush) { beforeReset_ = std::move(flush); }

    // Copies `width` x `height` coverage values (rows `pitch` bytes apart,
    // top row first) in; false when they cannot fit even in an empty atlas.
    bool place(int width, int height, const std::uint8_t* coverage, int pitch, AtlasRegion& out);
    std::uint64_t generation() const { return generation_; }

    // A texel of full coverage, for plain fills.
    Vec2 solid() const { return solid_; }
    // A quarter of a rounded corner `radius` window pixels across whose
    // edge fades out over `feather` pixels: full coverage at the region's
    // top-left (the corner's centre), none at its far edges; the region's
    // first row and column are the profile of the straight sides.
    AtlasRegion corner(int radius, int feather);

private:
    void reset();
    void startOver();  // empty shelves, then the solid texel

    unsigned texture_ = 0;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    std::uint64_t generation_ = 0;
    Vec2 solid_;
    std::map<std::pair<int, int>, AtlasRegion> corners_;
    std::function<void()> beforeReset_;
};

}  // namespace pd
