#include "app/game/Painter2D.h"


#include <algorithm>
#include <cmath>

#include "app/game/GL.h"
#include "app/game/Mat4.h"
#include "app/game/ShaderSources.h"

namespace pd {

Painter2D::~Painter2D() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool Painter2D::create(std::string& error) {
    if (!textured_.build(ShaderProgram::kDesktopVersion, shaders::flatVertex(), shaders::flatFragment(), error) ||
        !coverage_.build(ShaderProgram::kDesktopVersion, shaders::flatVertex(), shaders::coverageFragment(), error) ||
        !plain_.build(ShaderProgram::kDesktopVersion, shaders::flatVertex(), shaders::plainFragment(), error))
        return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(2 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<const void*>(4 * sizeof(float)));
    glBindVertexArray(0);
    atlas_.create();
    // A full atlas starts over mid-frame: what is batched still points into
    // the old contents, so it is drawn first.
    atlas_.setBeforeReset([this] { flush(); });
    vertices_.reserve(8192);
    ordered_.reserve(8192);
    return true;
}

void Painter2D::begin(const Viewport& viewport) {
    viewport_ = viewport;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Mat4 projection = Mat4::orthographic(0, 1280, 0, 720);
    for (const ShaderProgram* p : {&textured_, &coverage_, &plain_}) {
        p->use();
        glUniformMatrix4fv(p->uniform("uProjection"), 1, GL_FALSE, projection.m);
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    clips_.clear();
    applyClip();
}

void Painter2D::end() {
    flush();
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void Painter2D::open(Ink ink, unsigned picture, const Rect& bounds) {
    if (!items_.empty()) {
        Item& last = items_.back();
        if (last.ink == ink && last.picture == picture) {
            float x0 = std::min(last.bounds.x, bounds.x), y0 = std::min(last.bounds.y, bounds.y);
            float x1 = std::max(last.bounds.x + last.bounds.width, bounds.x + bounds.width);
            float y1 = std::max(last.bounds.y + last.bounds.height, bounds.y + bounds.height);
            last.bounds = {x0, y0, x1 - x0, y1 - y0};
            return;
        }
    }
    items_.push_back({ink, picture, vertices_.size(), bounds});
}

namespace {

bool overlaps(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

void Painter2D::flush() {
    if (vertices_.empty()) {
        items_.clear();
        return;
    }
    // Each ink is a program (and a texture) of its own, and a software
    // renderer pays for every switch. An item moves back into an earlier
    // batch of its ink when nothing drawn between overlaps it, so a screen
    // of buttons is one batch of faces and one of labels; what overlaps
    // keeps its order.
    struct Batch {
        Ink ink;
        unsigned picture;
        std::vector<std::size_t> items;
    };
    std::vector<Batch> batches;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        // The earliest batch it may join: every shadow with the first,
        // every face with the next, every label with the last.
        std::size_t target = batches.size();
        for (std::size_t b = batches.size(); b-- > 0;) {
            if (batches[b].ink == item.ink && batches[b].picture == item.picture) target = b;
            bool blocked = std::any_of(batches[b].items.begin(), batches[b].items.end(),
                                       [&](std::size_t j) { return overlaps(items_[j].bounds, item.bounds); });
            if (blocked) break;
        }
        if (target == batches.size()) batches.push_back({item.ink, item.picture, {}});
        batches[target].items.push_back(i);
    }
    ordered_.clear();
    std::vector<std::pair<std::size_t, std::size_t>> ranges;  // into ordered_, per batch
    for (const Batch& batch : batches) {
        std::size_t from = ordered_.size();
        for (std::size_t i : batch.items) {
            std::size_t first = items_[i].first;
            std::size_t last = i + 1 < items_.size() ? items_[i + 1].first : vertices_.size();
            ordered_.insert(ordered_.end(), vertices_.begin() + long(first), vertices_.begin() + long(last));
        }
        ranges.emplace_back(from, ordered_.size() - from);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(ordered_.size() * sizeof(Vertex)), ordered_.data(),
                 GL_STREAM_DRAW);
    const ShaderProgram* current = nullptr;
    for (std::size_t b = 0; b < batches.size(); ++b) {
        if (ranges[b].second == 0) continue;
        const ShaderProgram* program = batches[b].ink == Ink::Plain      ? &plain_
                                       : batches[b].ink == Ink::Coverage ? &coverage_
                                                                         : &textured_;
        if (program != current) {
            program->use();
            current = program;
        }
        // Texts and pictures made mid-frame bind their own textures: bind ours again.
        if (batches[b].ink != Ink::Plain)
            glBindTexture(GL_TEXTURE_2D, batches[b].ink == Ink::Coverage ? atlas_.texture() : batches[b].picture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(ranges[b].first), static_cast<GLsizei>(ranges[b].second));
    }
    vertices_.clear();
    items_.clear();
}

void Painter2D::quad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color bottom, Color top) {
    // Textures are stored top row first, so v grows downwards.
    Vertex a{p0.x, p0.y, uv0.x, uv1.y, bottom.r, bottom.g, bottom.b, bottom.a};
    Vertex b{p1.x, p0.y, uv1.x, uv1.y, bottom.r, bottom.g, bottom.b, bottom.a};
    Vertex d{p1.x, p1.y, uv1.x, uv0.y, top.r, top.g, top.b, top.a};
    Vertex e{p0.x, p1.y, uv0.x, uv0.y, top.r, top.g, top.b, top.a};
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

// A quad whose texture coordinates are given at its bottom-left (uv0) and
// top-right (uv1) corners, each axis on its own: a corner cut turned any way.
void Painter2D::cornerQuad(Vec2 p0, Vec2 p1, Vec2 uv0, Vec2 uv1, Color bottom, Color top) {
    Vertex a{p0.x, p0.y, uv0.x, uv0.y, bottom.r, bottom.g, bottom.b, bottom.a};
    Vertex b{p1.x, p0.y, uv1.x, uv0.y, bottom.r, bottom.g, bottom.b, bottom.a};
    Vertex d{p1.x, p1.y, uv1.x, uv1.y, top.r, top.g, top.b, top.a};
    Vertex e{p0.x, p1.y, uv0.x, uv1.y, top.r, top.g, top.b, top.a};
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void Painter2D::fillRect(const Rect& r, Color c) {
    if (c.a <= 0.0f || r.width <= 0 || r.height <= 0) return;
    open(Ink::Plain, 0, r);
    quad({r.x, r.y}, {r.x + r.width, r.y + r.height}, {0, 0}, {0, 0}, c, c);
}

// The strips lie inside r: with y = 10, height 50 and t = 2 the top one starts at y = 58.
void Painter2D::outlineRect(const Rect& r, Color c, float t) {
    fillRect({r.x, r.y, r.width, t}, c);
    fillRect({r.x, r.y + r.height - t, r.width, t}, c);
    fillRect({r.x, r.y, t, r.height}, c);
    fillRect({r.x + r.width - t, r.y, t, r.height}, c);
}

void Painter2D::texturedRect(const Rect& r, unsigned texture, Color c, Vec2 uvMin, Vec2 uvMax) {
    if (texture == 0) return fillRect(r, c);  // a picture that failed to load, or none: its colour
    if (c.a <= 0.0f || r.width <= 0 || r.height <= 0) return;
    open(Ink::Picture, texture, r);
    quad({r.x, r.y}, {r.x + r.width, r.y + r.height}, uvMin, uvMax, c, c);
}

void Painter2D::atlasRect(const Rect& r, const AtlasRegion& region, Color c) {
    if (c.a <= 0.0f || r.width <= 0 || r.height <= 0) return;
    open(Ink::Coverage, 0, r);
    quad({r.x, r.y}, {r.x + r.width, r.y + r.height}, region.uvMin, region.uvMax, c, c);
}

void Painter2D::roundedRect(const Rect& r, float radius, Color top, Color bottom, bool soft, const Rect* cover) {
    if ((top.a <= 0.0f && bottom.a <= 0.0f) || r.width <= 0 || r.height <= 0) return;
    // The corners are cut from one the atlas holds at this size in window
    // pixels (so a face's edge is one smooth pixel, a shadow's its whole
    // spread), the sides stretch its edge, and the inside is a plain fill
    // that reads no texture: a software renderer pays for every texel.
    constexpr float kSoftEdge = 10.0f;  // virtual pixels over which a shadow fades out
    float scale = std::max(0.25f, viewport_.scale());
    float outer = std::clamp(radius, 0.0f, std::min(r.width, r.height) * 0.5f);
    int radiusPx = static_cast<int>(std::lround(outer * scale));
    auto colourAt = [&](float y) {
        float t = std::clamp((y - r.y) / r.height, 0.0f, 1.0f);
        return Color(bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                     bottom.b + (top.b - bottom.b) * t, bottom.a + (top.a - bottom.a) * t);
    };
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    auto plain = [&](float ax, float ay, float bx, float by) {
        if (bx <= ax || by <= ay) return;
        open(Ink::Plain, 0, {ax, ay, bx - ax, by - ay});
        quad({ax, ay}, {bx, by}, {0, 0}, {0, 0}, colourAt(ay), colourAt(by));
    };
    if (radiusPx < 2) return plain(x0, y0, x1, y1);
    int featherPx = soft ? static_cast<int>(std::lround(std::min(kSoftEdge, outer) * scale)) : 1;
    AtlasRegion corner = atlas_.corner(radiusPx, featherPx);
    float k = float(radiusPx) / scale;  // the corner in virtual pixels, texel for pixel
    // How far in from the rim the fade reaches: a face's last pixel or two,
    // a shadow's whole corner.
    float band = soft ? k : std::min(k, 2.0f / scale);
    Vec2 inner = corner.uvMin, span = corner.uvMax - corner.uvMin;
    // Each side's band: as deep as the fade, or only to a little under the
    // face that covers the rest.
    constexpr float kUnder = 2.0f;
    float bands[4] = {band, band, band, band};  // bottom, top, left, right
    if (cover) {
        bands[0] = std::clamp(cover->y - y0 + kUnder, 0.0f, band);
        bands[1] = std::clamp(y1 - (cover->y + cover->height) + kUnder, 0.0f, band);
        bands[2] = std::clamp(cover->x - x0 + kUnder, 0.0f, band);
        bands[3] = std::clamp(x1 - (cover->x + cover->width) + kUnder, 0.0f, band);
    }
    auto bandUv = [&](int side) { return 1.0f - bands[side] / k; };  // its inner line, as a share of the fade
    auto edge = [&](float ax, float ay, float bx, float by, Vec2 uv0, Vec2 uv1) {
        if (bx <= ax || by <= ay) return;
        open(Ink::Coverage, 0, {ax, ay, bx - ax, by - ay});
        cornerQuad({ax, ay}, {bx, by}, inner + Vec2{uv0.x * span.x, uv0.y * span.y},
                   inner + Vec2{uv1.x * span.x, uv1.y * span.y}, colourAt(ay), colourAt(by));
    };
    // The inside first, a cross of plain fills; then the rims, which touch
    // it without overlapping, so they may join an earlier batch.
    if (!cover) {
        plain(x0 + k, y0 + band, x1 - k, y1 - band);
        plain(x0 + band, y0 + k, x0 + k, y1 - k);
        plain(x1 - k, y0 + k, x1 - band, y1 - k);
    }
    // Corners: outward from the box's inner corner point to its rim.
    edge(x0, y0, x0 + k, y0 + k, {1, 1}, {0, 0});
    edge(x1 - k, y0, x1, y0 + k, {0, 1}, {1, 0});
    edge(x1 - k, y1 - k, x1, y1, {0, 0}, {1, 1});
    edge(x0, y1 - k, x0 + k, y1, {1, 0}, {0, 1});
    // The sides' fading bands.
    edge(x0 + k, y0, x1 - k, y0 + bands[0], {0, 1}, {0, bandUv(0)});
    edge(x0 + k, y1 - bands[1], x1 - k, y1, {0, bandUv(1)}, {0, 1});
    edge(x0, y0 + k, x0 + bands[2], y1 - k, {1, 0}, {bandUv(2), 0});
    edge(x1 - bands[3], y0 + k, x1, y1 - k, {bandUv(3), 0}, {1, 0});
}

void Painter2D::triangle(Vec2 a, Vec2 b, Vec2 c, Color k) {
    if (k.a <= 0.0f) return;
    float x0 = std::min({a.x, b.x, c.x}), y0 = std::min({a.y, b.y, c.y});
    float x1 = std::max({a.x, b.x, c.x}), y1 = std::max({a.y, b.y, c.y});
    open(Ink::Plain, 0, {x0, y0, x1 - x0, y1 - y0});
    vertices_.push_back({a.x, a.y, 0, 0, k.r, k.g, k.b, k.a});
    vertices_.push_back({b.x, b.y, 0, 0, k.r, k.g, k.b, k.a});
    vertices_.push_back({c.x, c.y, 0, 0, k.r, k.g, k.b, k.a});
}

// A fan of 20 slices of 18 degrees, all in one colour, so the whole disc stays in one batch.
void Painter2D::disc(Vec2 centre, float radius, Color color) {
    constexpr int kSteps = 20;
    for (int i = 0; i < kSteps; ++i) {
        float t0 = float(i) / kSteps * 2 * kPi, t1 = float(i + 1) / kSteps * 2 * kPi;
        triangle(centre, centre + Vec2{std::cos(t0), std::sin(t0)} * radius,
                 centre + Vec2{std::cos(t1), std::sin(t1)} * radius, color);
    }
}

void Painter2D::convexPolygonIn(const Rect& box, const std::vector<Vec2>& points, Color color) {
    // Cut by each of the box's four sides in turn (Sutherland-Hodgman).
    std::vector<Vec2> poly = points, next;
    const float limits[4] = {box.x, box.x + box.width, box.y, box.y + box.height};
    for (int side = 0; side < 4 && poly.size() >= 3; ++side) {
        bool vertical = side < 2, keepAbove = side % 2 == 0;
        auto inside = [&](Vec2 p) {
            float v = vertical ? p.x : p.y;
            return keepAbove ? v >= limits[side] : v <= limits[side];
        };
        next.clear();
        for (std::size_t i = 0; i < poly.size(); ++i) {
            Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
            bool inA = inside(a), inB = inside(b);
            if (inA) next.push_back(a);
            if (inA != inB) {
                float da = (vertical ? a.x : a.y) - limits[side], db = (vertical ? b.x : b.y) - limits[side];
                next.push_back(a + (b - a) * (da / (da - db)));
            }
        }
        poly.swap(next);
    }
    for (std::size_t i = 1; i + 1 < poly.size(); ++i) triangle(poly[0], poly[i], poly[i + 1], color);
}

void Painter2D::pushClip(const Rect& r) {
    // The scissor applies when GL draws, so shapes queued under the old clip have to go out first.
    flush();
    Rect clip = r;
    if (!clips_.empty()) {
        const Rect& outer = clips_.back();
        float x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
        float x1 = std::min(clip.x + clip.width, outer.x + outer.width);
        float y1 = std::min(clip.y + clip.height, outer.y + outer.height);
        // A nested clip can only shrink: x 80 to 130 inside an outer 0 to 100 becomes x = 80,
        // width 20. Rectangles that do not meet get size 0, which hides everything, and are still
        // pushed so that each popClip matches its pushClip.
        clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(clip);
    applyClip();
}

void Painter2D::popClip() {
    flush();
    if (!clips_.empty()) clips_.pop_back();
    applyClip();
}

void Painter2D::applyClip() {
    if (clips_.empty()) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    const Rect& r = clips_.back();
    float s = viewport_.scale();
    glEnable(GL_SCISSOR_TEST);
    // The scissor takes whole window pixels, so the viewport's offset is added after scaling. At
    // scale 1.5, x = 11 becomes 16.5 and rounds down to 16. The one scale comes from the width and
    // serves both axes, which assumes a 16:9 viewport.
    glScissor(viewport_.x + static_cast<int>(std::floor(r.x * s)), viewport_.y + static_cast<int>(std::floor(r.y * s)),
              static_cast<int>(std::ceil(r.width * s)), static_cast<int>(std::ceil(r.height * s)));
}

}  // namespace pd
