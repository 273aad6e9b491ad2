/*
 * Gathers many meshes into one vertex array in world space, so parts with different placements and
 * colours share a draw call. add transforms a part's vertices and sorts its triangles into index
 * lists by how they face the sun; upload joins those lists, records where they begin and sends
 * everything to GL for drawRange. A frame runs clear, add, upload, then the draws, and create must
 * come before upload.
 */
#include "app/game/PartBatch.h"

#include "app/game/GL.h"

namespace pd {

PartBatch::~PartBatch() {
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

void PartBatch::create() {
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    // The index buffer binding is stored in the vertex array, so upload and drawRange get it by
    // binding vao_ alone.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = kFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    data_.reserve(1u << 18);
    indices_.reserve(1u << 17);
    for (auto& stretch : stretches_) stretch.reserve(1u << 15);
}

void PartBatch::add(const std::vector<float>& vertices, const std::vector<unsigned>& indices, const Mat4& model,
                    Color color, bool emissive, Vec3 sunToward, Route route) {
    const float* m = model.m;
    // Normals by the cofactors of the placement (the inverse transpose up to
    // a factor the shader normalises away).
    float n[9];
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            int r0 = (row + 1) % 3, r1 = (row + 2) % 3, c0 = (col + 1) % 3, c1 = (col + 2) % 3;
            // Taking the next two rows and columns cyclically gives the cofactor its sign without
            // a separate step. Scaling x by 2 gives diagonal factors 1, 2, 2, so normal (1,1,0)
            // becomes (1,2,0), still square to the stretched face.
            n[col * 3 + row] = m[c0 * 4 + r0] * m[c1 * 4 + r1] - m[c1 * 4 + r0] * m[c0 * 4 + r1];
        }
    bool mirrored = model.mirrors();
    // Cofactors carry the determinant's sign, negative under mirroring, so the normals are turned
    // back here.
    float sign = mirrored ? -1.0f : 1.0f;
    std::size_t count = vertices.size() / 6;
    // A mesh numbers its vertices from 0; with 240 floats already stored base is 24, and its index
    // 3 becomes 27.
    auto base = static_cast<unsigned>(data_.size() / kFloats);
    std::size_t start = data_.size();
    data_.resize(start + count * kFloats);
    float* out = data_.data() + start;
    for (std::size_t v = 0; v < count; ++v) {
        const float* p = &vertices[v * 6];
        out[0] = m[0] * p[0] + m[4] * p[1] + m[8] * p[2] + m[12];
        out[1] = m[1] * p[0] + m[5] * p[1] + m[9] * p[2] + m[13];
        out[2] = m[2] * p[0] + m[6] * p[1] + m[10] * p[2] + m[14];
        out[3] = sign * (n[0] * p[3] + n[3] * p[4] + n[6] * p[5]);
        out[4] = sign * (n[1] * p[3] + n[4] * p[4] + n[7] * p[5]);
        out[5] = sign * (n[2] * p[3] + n[5] * p[4] + n[8] * p[5]);
        out[6] = color.r;
        out[7] = color.g;
        out[8] = color.b;
        out[9] = emissive ? 1.0f : 0.0f;
        out += kFloats;
    }
    // A mirroring placement turns the winding round: swap two corners.
    const float* placed = data_.data() + start;
    auto corner = [&](unsigned i) { return placed + static_cast<std::size_t>(i) * kFloats; };
    auto lights = [&](const float* c) { return c[3] * sunToward.x + c[4] * sunToward.y + c[5] * sunToward.z > 0; };
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        unsigned a = indices[i], b = indices[mirrored ? i + 2 : i + 1], c = indices[mirrored ? i + 1 : i + 2];
        const float *pa = corner(a), *pb = corner(b), *pc = corner(c);
        Vec3 ab{pb[0] - pa[0], pb[1] - pa[1], pb[2] - pa[2]}, ac{pc[0] - pa[0], pc[1] - pa[1], pc[2] - pa[2]};
        // One lit corner is enough, since light is interpolated across the face. The normals are
        // not unit length here, but only the sign counts.
        bool lit = !emissive && (lights(pa) || lights(pb) || lights(pc));
        // The meshes' right-hand normal points inward.
        int stretch = dot(cross(ab, ac), sunToward) < 0 ? (lit ? route.towardLit : route.towardDark)
                                                        : (lit ? route.awayLit : route.awayDark);
        if (stretch == kLeftOut) continue;
        // A route value other than kLeftOut indexes stretches_ directly, so it must lie in 0 to
        // kStretches - 1.
        std::vector<unsigned>& to = stretches_[stretch];
        to.insert(to.end(), {base + a, base + b, base + c});
    }
}

void PartBatch::upload() {
    indices_.clear();
    for (int k = 0; k < kStretches; ++k) {
        stretchFirst_[k] = static_cast<int>(indices_.size());
        indices_.insert(indices_.end(), stretches_[k].begin(), stretches_[k].end());
    }
    // The closing entry lets a stretch's count be the next start minus its own: lists of 6, 0, 3,
    // 0 and 0 indices give starts 0, 6, 6, 9, 9, 9.
    stretchFirst_[kStretches] = static_cast<int>(indices_.size());
    if (data_.empty()) return;
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    std::size_t bytes = data_.size() * sizeof(float);
    // Storage is replaced only when outgrown, then at twice the need, so slow growth rarely
    // reallocates.
    if (bytes > capacity_) {
        capacity_ = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data_.data());
    std::size_t indexBytes = indices_.size() * sizeof(unsigned);
    if (indexBytes > indexCapacity_) {
        indexCapacity_ = indexBytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), indices_.data());
    glBindVertexArray(0);
}

void PartBatch::drawRange(int firstIndex, int count) const {
    if (count <= 0) return;
    glBindVertexArray(vao_);
    glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<std::size_t>(firstIndex) * sizeof(unsigned)));
    glBindVertexArray(0);
}

}  // namespace pd
