#pragma once
// Flat drawing in virtual-screen pixels (origin bottom-left): filled and
// textured rectangles and triangles, batched until the texture or the clip
// changes. The interface, the HUD markers and the edge arrows use it.

#include <vector>

#include "app/game/ShaderProgram.h"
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
    void texturedRect(const Rect& r, unsigned texture, Color tint, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1});
    // A rounded rectangle shaded from `top` to `bottom`; `soft` blurs its
    // whole edge, for drop shadows and glows.
    // `hollow` leaves out the middle, for a shadow that a solid face covers.
    void roundedRect(const Rect& r, float radius, Color top, Color bottom, bool soft = false, bool hollow = false);
    void triangle(Vec2 a, Vec2 b, Vec2 c, Color color);
    void disc(Vec2 centre, float radius, Color color);
    // Clips what follows to `r` (virtual pixels); none: the whole screen.
    void pushClip(const Rect& r);
    void popClip();

private:
    struct Vertex { float x, y, u, v, r, g, b, a; };
    void setTexture(unsigned texture, bool opaque);
    void flush();
    void applyClip();

    ShaderProgram textured_, plain_;
    const ShaderProgram* current_ = nullptr;
    unsigned vao_ = 0, vbo_ = 0, white_ = 0;
    unsigned texture_ = 0;
    bool opaque_ = false;    // the batch is plain fills with no see-through pixel
    bool blending_ = false;
    Viewport viewport_;
    std::vector<Vertex> vertices_;
    std::vector<Rect> clips_;
};

}  // namespace pd
