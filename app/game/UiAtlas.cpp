/*
 * Packs small coverage masks into one single-channel texture, so text and rounded corners can be
 * drawn from the same picture. place() fills shelves from left to right and top to bottom, and
 * space is regained only by starting over. reset() then raises the generation, which tells holders
 * of older regions that theirs no longer count. create() must run first, as every placement
 * uploads into its texture.
 */
#include "app/game/UiAtlas.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/game/GL.h"
#include "engine/core/Log.h"

namespace pd {

namespace {
constexpr int kPad = 1;  // a copy of each region's edge around it, so filtering never reads a neighbour
}

UiAtlas::~UiAtlas() {
    if (texture_) glDeleteTextures(1, &texture_);
}

void UiAtlas::create() {
    glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    startOver();
}

// Places a 3 by 3 white block and keeps the middle of it, a spot that reads as full coverage. On
// an empty atlas the block spans texels 1 to 4, so the point is 2.5, the centre of its middle
// texel.
void UiAtlas::startOver() {
    shelfX_ = shelfY_ = shelfHeight_ = 0;
    const std::uint8_t full[9] = {255, 255, 255, 255, 255, 255, 255, 255, 255};
    AtlasRegion solid;
    place(3, 3, full, 3, solid);
    solid_ = (solid.uvMin + solid.uvMax) * 0.5f;
}

void UiAtlas::reset() {
    // Runs while the old regions, corners and generation are still in force.
    if (beforeReset_) beforeReset_();
    Log::info("The interface atlas is full; it starts over");
    corners_.clear();
    ++generation_;
    startOver();
}

bool UiAtlas::place(int width, int height, const std::uint8_t* coverage, int pitch, AtlasRegion& out) {
    int w = width + 2 * kPad, h = height + 2 * kPad;
    if (width <= 0 || height <= 0 || w > kSize || h > kSize) return false;
    // A new shelf begins below the tallest region of the current one.
    if (shelfX_ + w > kSize) {
        shelfX_ = 0;
        shelfY_ += shelfHeight_;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h > kSize) {
        reset();
        return place(width, height, coverage, pitch, out);
    }
    // The region with its border: edge rows and columns repeated outwards.
    std::vector<std::uint8_t> padded(std::size_t(w) * std::size_t(h));
    for (int y = 0; y < h; ++y) {
        // Clamping repeats the edge: a mask 3 wide is read as columns 0, 0, 1, 2, 2.
        const std::uint8_t* row = coverage + std::ptrdiff_t(std::clamp(y - kPad, 0, height - 1)) * pitch;
        for (int x = 0; x < w; ++x) padded[std::size_t(y) * std::size_t(w) + std::size_t(x)] = row[std::clamp(x - kPad, 0, width - 1)];
    }
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Rows are w bytes with no padding, while GL's default expects them aligned to 4.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, shelfX_, shelfY_, w, h, GL_RED, GL_UNSIGNED_BYTE, padded.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const float k = 1.0f / float(kSize);
    // The border is left out of the returned region, so a caller sees just its own pixels.
    out.uvMin = {float(shelfX_ + kPad) * k, float(shelfY_ + kPad) * k};
    out.uvMax = {float(shelfX_ + kPad + width) * k, float(shelfY_ + kPad + height) * k};
    shelfX_ += w;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

// Returns a quarter disc centred on the mask's top-left corner, cached by the clamped radius and
// feather. If it cannot be placed, the solid spot makes a square corner.
AtlasRegion UiAtlas::corner(int radius, int feather) {
    radius = std::clamp(radius, 1, 256);
    // Inside the feather the corner is solid, as the box's middle is.
    feather = std::clamp(feather, 1, std::max(1, radius - 1));
    auto key = std::make_pair(radius, feather);
    if (auto it = corners_.find(key); it != corners_.end()) return it->second;
    std::vector<std::uint8_t> mask(std::size_t(radius) * std::size_t(radius));
    for (int y = 0; y < radius; ++y)
        for (int x = 0; x < radius; ++x) {
            // Measured to the pixel's centre: with radius 8 and feather 1, pixel (7, 0) lies 7.52
            // away, so t is 0.48 and the stored coverage 123.
            float d = std::hypot(float(x) + 0.5f, float(y) + 0.5f);
            // A face's edge is smoothed over its last pixel; a shadow fades
            // from full inside to nothing at its rim.
            float t = feather == 1 ? std::clamp(float(radius) - d, 0.0f, 1.0f)
                                   : std::clamp((float(radius) - d) / float(feather), 0.0f, 1.0f);
            // Eases both ends of a shadow's fade: 0.25 becomes about 0.16, while 0, 0.5 and 1 stay
            // put.
            if (feather > 1) t = t * t * (3.0f - 2.0f * t);
            mask[std::size_t(y) * std::size_t(radius) + std::size_t(x)] = static_cast<std::uint8_t>(std::lround(t * 255.0f));
        }
    std::uint64_t before = generation_;
    AtlasRegion region;
    if (!place(radius, radius, mask.data(), radius, region)) return {solid_, solid_};
    // Starting over dropped every corner, this one's entry included.
    if (generation_ != before) corners_.clear();
    corners_[key] = region;
    return region;
}

}  // namespace pd
