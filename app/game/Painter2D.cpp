#include "app/game/Painter2D.h"


#include <algorithm>
#include <cmath>

#include "app/game/GL.h"
#include "app/game/Mat4.h"
#include "app/game/ShaderSources.h"

namespace pd {

Painter2D::~Painter2D() {
    if (white_) glDeleteTextures(1, &white_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool Painter2D::create(std::string& error) {
    if (!textured_.build(ShaderProgram::kDesktopVersion, shaders::flatVertex(), shaders::flatFragment(), error) ||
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
    const unsigned char pixel[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    vertices_.reserve(4096);

    return true;
}

void Painter2D::begin(const Viewport& viewport) {
    viewport_ = viewport;
    glViewport(viewport.x, viewport.y, viewport.width, viewport.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    blending_ = true;
    opaque_ = false;
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Mat4 projection = Mat4::orthographic(0, 1280, 0, 720);
    for (const ShaderProgram* p : {&textured_, &plain_}) {
        p->use();
        glUniformMatrix4fv(p->uniform("uProjection"), 1, GL_FALSE, projection.m);
    }
    current_ = &plain_;
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    texture_ = white_;
    plain_.use();
    clips_.clear();
    applyClip();
}

void Painter2D::end() {
    flush();
    if (!blending_) glEnable(GL_BLEND);
    blending_ = true;
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

void Painter2D::setTexture(unsigned texture, bool opaque) {
    if (texture == 0) texture = white_;
    opaque = opaque && texture == white_;
    if (texture == texture_ && opaque == opaque_) return;
    flush();
    texture_ = texture;
    opaque_ = opaque;
}

void Painter2D::flush() {
    if (vertices_.empty()) return;
    // Plain fills skip the texture read; text and pictures made mid-batch
    // bind their own textures, so bind ours again.
    const ShaderProgram* program = texture_ == white_ ? &plain_ : &textured_;
    if (program != current_) {
        program->use();
        current_ = program;
    }
    if (program == &textured_) glBindTexture(GL_TEXTURE_2D, texture_);
    // Opaque fills (most buttons) need not read back what is under them,
    // which a software renderer pays for on every pixel.
    if (opaque_ == blending_) {
        blending_ = !opaque_;
        if (blending_) glEnable(GL_BLEND);
        else glDisable(GL_BLEND);
    }
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    vertices_.clear();
}

void Painter2D::fillRect(const Rect& r, Color c) { texturedRect(r, white_, c); }

void Painter2D::outlineRect(const Rect& r, Color c, float t) {
    fillRect({r.x, r.y, r.width, t}, c);
    fillRect({r.x, r.y + r.height - t, r.width, t}, c);
    fillRect({r.x, r.y, t, r.height}, c);
    fillRect({r.x + r.width - t, r.y, t, r.height}, c);
}

void Painter2D::texturedRect(const Rect& r, unsigned texture, Color c, Vec2 uvMin, Vec2 uvMax) {
    if (c.a <= 0.0f || r.width <= 0 || r.height <= 0) return;
    setTexture(texture, c.a >= 1.0f);
    float x0 = r.x, y0 = r.y, x1 = r.x + r.width, y1 = r.y + r.height;
    // Textures are stored top row first, so v grows downwards.
    Vertex a{x0, y0, uvMin.x, uvMax.y, c.r, c.g, c.b, c.a};
    Vertex b{x1, y0, uvMax.x, uvMax.y, c.r, c.g, c.b, c.a};
    Vertex d{x1, y1, uvMax.x, uvMin.y, c.r, c.g, c.b, c.a};
    Vertex e{x0, y1, uvMin.x, uvMin.y, c.r, c.g, c.b, c.a};
    vertices_.insert(vertices_.end(), {a, b, d, a, d, e});
}

void Painter2D::roundedRect(const Rect& r, float radius, Color top, Color bottom, bool soft, bool hollow) {
    if ((top.a <= 0.0f && bottom.a <= 0.0f) || r.width <= 0 || r.height <= 0) return;
    // Geometry, not a texture: the plain shader fills it, it batches with
    // every other plain fill, and a software renderer reads no texels. A
    // ring of vertices fading to nothing outside the edge smooths it: one
    // pixel for a face, the whole spread for a soft shadow.
    constexpr float kSoftEdge = 10.0f;  // virtual pixels over which a shadow fades out
    float feather = soft ? std::min({kSoftEdge, radius, std::min(r.width, r.height) * 0.5f})
                         : 1.0f / std::max(0.25f, viewport_.scale());
    Rect core = soft ? Rect{r.x + feather, r.y + feather, r.width - 2 * feather, r.height - 2 * feather} : r;
    float inner = std::clamp(soft ? radius - feather : radius, 0.0f, std::min(core.width, core.height) * 0.5f);
    setTexture(white_, false);
    constexpr int kSteps = 4;  // per quarter circle: round at these sizes, few triangles
    const Vec2 centres[4] = {{core.x + core.width - inner, core.y + core.height - inner},
                             {core.x + inner, core.y + core.height - inner},
                             {core.x + inner, core.y + inner},
                             {core.x + core.width - inner, core.y + inner}};
    Vec2 rim[4 * (kSteps + 1)], outer[4 * (kSteps + 1)];
    int n = 0;
    for (int corner = 0; corner < 4; ++corner)
        for (int step = 0; step <= kSteps; ++step, ++n) {
            float a = (float(corner) + float(step) / kSteps) * kPi * 0.5f;
            Vec2 dir{std::cos(a), std::sin(a)};
            rim[n] = centres[corner] + dir * inner;
            outer[n] = centres[corner] + dir * (inner + feather);
        }
    auto colourAt = [&](float y, float alpha) {
        float t = std::clamp((y - r.y) / r.height, 0.0f, 1.0f);
        return Color(bottom.r + (top.r - bottom.r) * t, bottom.g + (top.g - bottom.g) * t,
                     bottom.b + (top.b - bottom.b) * t, (bottom.a + (top.a - bottom.a) * t) * alpha);
    };
    auto vertex = [&](Vec2 p, float alpha) {
        Color c = colourAt(p.y, alpha);
        return Vertex{p.x, p.y, 0.5f, 0.5f, c.r, c.g, c.b, c.a};
    };
    auto quad = [&](float x0, float y0, float x1, float y1) {
        if (x1 <= x0 || y1 <= y0) return;
        Vertex a = vertex({x0, y0}, 1), b = vertex({x1, y0}, 1), c = vertex({x1, y1}, 1), d = vertex({x0, y1}, 1);
        vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    };
    // The face as a cross of three strips and four small corner fans: few
    // pixels per triangle edge, which keeps a tiled rasteriser's binning cheap.
    if (!hollow) {
        float x0 = core.x, x1 = core.x + core.width, y0 = core.y, y1 = core.y + core.height;
        quad(x0 + inner, y0, x1 - inner, y1);
        quad(x0, y0 + inner, x0 + inner, y1 - inner);
        quad(x1 - inner, y0 + inner, x1, y1 - inner);
        for (int corner = 0; corner < 4; ++corner)
            for (int step = 0; step < kSteps; ++step) {
                int k = corner * (kSteps + 1) + step;
                vertices_.insert(vertices_.end(), {vertex(centres[corner], 1), vertex(rim[k], 1), vertex(rim[k + 1], 1)});
            }
    }
    for (int k = 0; k < n; ++k) {
        int next = (k + 1) % n;
        Vertex a = vertex(rim[k], 1), b = vertex(rim[next], 1), c = vertex(outer[next], 0), d = vertex(outer[k], 0);
        vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
    }
}

void Painter2D::triangle(Vec2 a, Vec2 b, Vec2 c, Color k) {
    if (k.a <= 0.0f) return;
    setTexture(white_, k.a >= 1.0f);
    vertices_.push_back({a.x, a.y, 0.5f, 0.5f, k.r, k.g, k.b, k.a});
    vertices_.push_back({b.x, b.y, 0.5f, 0.5f, k.r, k.g, k.b, k.a});
    vertices_.push_back({c.x, c.y, 0.5f, 0.5f, k.r, k.g, k.b, k.a});
}

void Painter2D::disc(Vec2 centre, float radius, Color color) {
    constexpr int kSteps = 20;
    for (int i = 0; i < kSteps; ++i) {
        float t0 = float(i) / kSteps * 2 * kPi, t1 = float(i + 1) / kSteps * 2 * kPi;
        triangle(centre, centre + Vec2{std::cos(t0), std::sin(t0)} * radius,
                 centre + Vec2{std::cos(t1), std::sin(t1)} * radius, color);
    }
}

void Painter2D::pushClip(const Rect& r) {
    flush();
    Rect clip = r;
    if (!clips_.empty()) {
        const Rect& outer = clips_.back();
        float x0 = std::max(clip.x, outer.x), y0 = std::max(clip.y, outer.y);
        float x1 = std::min(clip.x + clip.width, outer.x + outer.width);
        float y1 = std::min(clip.y + clip.height, outer.y + outer.height);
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
    glScissor(viewport_.x + static_cast<int>(std::floor(r.x * s)), viewport_.y + static_cast<int>(std::floor(r.y * s)),
              static_cast<int>(std::ceil(r.width * s)), static_cast<int>(std::ceil(r.height * s)));
}

}  // namespace pd
