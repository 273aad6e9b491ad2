#pragma once
// Flat drawing in virtual-screen pixels (origin bottom-left): filled and
// textured rectangles, rounded boxes and triangles. Fills, texts and
// rounded corners all come from one atlas, so they share one batch: a layer
// of the interface is a single draw until a picture or a clip comes between.
// The interface, the HUD markers and the edge arrows use it.

#include <vector>

#include "app/game/ShaderProgram.h"
#include "app/game/UiAtlas.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace pd {

struct Viewport {
    int x = 0, y = 0, width = 1280, height = 720;  // window pixels, GL's origin bottom-left
    float scale() const { return width / 1280.0f; }
};

class Painter2D {
public:
    Painter2D() = default;
    ~Painter2D();
    Painter2D(const Painter2D&) = delete;
    Painter2D& operator=(const Painter2D&) = delete;

    bool create(std::string& error);
    void begin(const Viewport& viewport);
    void end();

    void fillRect(const Rect& r, Color c);
    void outlineRect(const Rect& r, Color c, float thickness);
    // A picture (an RGBA texture of its own).
    void texturedRect(const Rect& r, unsigned texture, Color tint, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});
    // A region of the atlas (a text), tinted.
    void atlasRect(const Rect& r, const AtlasRegion& region, Color tint);
    UiAtlas& atlas() { return atlas_; }
    // A rounded rectangle shaded from `top` to `bottom`; `soft` blurs its
    // whole edge, for drop shadows and glows.
    // `cover`: a solid face will be drawn over that rectangle, so only what
    // shows around it is drawn (a shadow's rim, not its middle).
    void roundedRect(const Rect& r, float radius, Color top, Color bottom, bool soft = false,
                     const Rect* cover = nullptr);
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color color);
    void disc(Vec2 centre, float radius, Color color);
    // A convex polygon cut to `box`: clipping without a scissor, so it
    // stays in the batch.
    void convexPolygonIn(const Rect& box, const std::vector<Vec2>& points, Color color);
    // Clips what follows to `r` (virtual pixels); none: the whole screen.
    void pushClip(const Rect& r);
    void popClip();

private:
    struct Vertex { float x, y, u, v, r, g, b, a; };
    // What a primitive draws with: plain colour, the atlas's coverage, or a picture.
    enum class Ink : unsigned char { Plain, Coverage, Picture };
    struct Item {
        Ink ink;
        unsigned picture;
        std::size_t first;  // into vertices_
        Rect bounds;
    };
    // Starts a primitive; one that continues the last item's ink joins it.
    void open(Ink ink, unsigned picture, const Rect& bounds);
    void flush();
    void applyClip();
    void quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color bottom, Color top);
    void cornerQuad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color bottom, Color top);

    ShaderProgram textured_, coverage_, plain_;
    unsigned vao_ = 0, vbo_ = 0;
    UiAtlas atlas_;
    Viewport viewport_;
    std::vector<Vertex> vertices_, ordered_;
    std::vector<Item> items_;
    std::vector<Rect> clips_;
};

}  // namespace pd
