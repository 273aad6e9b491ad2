/*
 * Builds the corner and index data of the unit shapes, uploads it to OpenGL and draws it. create()
 * runs one builder per MeshKind; the builder pushes loose triangles into a fresh MeshBuilder,
 * which settles their winding, and create() then merges equal corners into an indexed mesh. The
 * same floats and indices stay in memory for code that places parts on the CPU. create() needs a
 * current GL context and has to run before draw() has anything to show.
 */
#include "app/game/ShapeMeshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <cstdint>
#include <vector>

#include "app/game/GL.h"
#include "engine/math/Vec.h"

namespace pd {

namespace {

// Interleaved position and normal. Triangles are stored in the order the
// renderer's left-handed view shows as counter-clockwise from outside, which
// is the order whose right-hand normal points inward.
struct MeshBuilder {
    // Six floats a vertex and no sharing yet; create() walks this in steps of six, so vertex()
    // must keep the layout.
    std::vector<float> data;

    void vertex(Vec3 p, Vec3 n) {
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    void triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc) {
        // The sum only has to point to the outer side, so builders may list corners in either
        // turn. The box's +X face starts with edges (0,1,0) and (0,1,1); their cross product
        // (1,0,0) points outward, so b and c trade places. Their normals go with them, or smooth
        // shading would use the wrong corner's.
        Vec3 outward = na + nb + nc;
        if (dot(cross(b - a, c - a), outward) > 0) {
            std::swap(b, c);
            std::swap(nb, nc);
        }
        vertex(a, na);
        vertex(b, nb);
        vertex(c, nc);
    }
    void flatTriangle(Vec3 a, Vec3 b, Vec3 c, Vec3 n) { triangle(a, b, c, n, n, n); }
    // Corners must go round the rim in turn: the quad is split along a to c, and a crossed order
    // would make the halves overlap.
    void flatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
        flatTriangle(a, b, c, n);
        flatTriangle(a, c, d, n);
    }
};

// The radius is 0.5, so twice the point is its unit normal. v = 0 gives (0, -0.5, 0) whatever u
// is; u = 0, v = 0.5 gives (0.5, 0, 0).
Vec3 spherePoint(float u, float v) {  // u around, v from the bottom pole
    float theta = u * 2 * kPi, phi = v * kPi;
    return {std::sin(phi) * std::cos(theta) * 0.5f, -std::cos(phi) * 0.5f, std::sin(phi) * std::sin(theta) * 0.5f};
}

void buildBox(MeshBuilder& m) {
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-0.5f, 0.5f}) {
            Vec3 n{}, u{}, v{};
            n[axis] = side * 2;
            u[(axis + 1) % 3] = 0.5f;
            v[(axis + 2) % 3] = 0.5f;
            Vec3 c = n * 0.5f;
            m.flatQuad(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
}

void buildSphere(MeshBuilder& m, int around = 14, int up = 9) {
    for (int j = 0; j < up; ++j)
        for (int i = 0; i < around; ++i) {
            float u0 = float(i) / around, u1 = float(i + 1) / around;
            float v0 = float(j) / up, v1 = float(j + 1) / up;
            Vec3 a = spherePoint(u0, v0), b = spherePoint(u1, v0), c = spherePoint(u1, v1), d = spherePoint(u0, v1);
            // In the bottom row a and b meet at the pole, in the top row c and d do, so the
            // triangle holding both has no area and is left out. 14 by 9 gives 14 * (2 * 9 - 2) =
            // 224 triangles; the gem's 4 by 2 gives 8.
            if (j > 0) m.triangle(a, b, c, a * 2, b * 2, c * 2);
            if (j < up - 1) m.triangle(a, c, d, a * 2, c * 2, d * 2);
        }
}

// Side corners carry radial normals, so neighbouring strips shade as one curve, while the caps are
// flat. The rim is therefore stored with both normals, which keeps its edge sharp.
void buildCylinder(MeshBuilder& m, int around = 14) {
    for (int i = 0; i < around; ++i) {
        float t0 = float(i) / around * 2 * kPi, t1 = float(i + 1) / around * 2 * kPi;
        Vec3 n0{std::cos(t0), 0, std::sin(t0)}, n1{std::cos(t1), 0, std::sin(t1)};
        Vec3 b0 = n0 * 0.5f + Vec3{0, -0.5f, 0}, b1 = n1 * 0.5f + Vec3{0, -0.5f, 0};
        Vec3 top0 = b0 + Vec3{0, 1, 0}, top1 = b1 + Vec3{0, 1, 0};
        m.triangle(b0, b1, top1, n0, n1, n1);
        m.triangle(b0, top1, top0, n0, n1, n0);
        m.flatTriangle({0, 0.5f, 0}, top0, top1, {0, 1, 0});
        m.flatTriangle({0, -0.5f, 0}, b0, b1, {0, -1, 0});
    }
}

void buildDisc(MeshBuilder& m, int around = 24) {
    for (int i = 0; i < around; ++i) {
        float t0 = float(i) / around * 2 * kPi, t1 = float(i + 1) / around * 2 * kPi;
        m.flatTriangle({0, 0, 0}, {std::cos(t0) * 0.5f, std::sin(t0) * 0.5f, 0},
                       {std::cos(t1) * 0.5f, std::sin(t1) * 0.5f, 0}, {0, 0, -1});
    }
}

void buildCone(MeshBuilder& m, int around = 12) {
    for (int i = 0; i < around; ++i) {
        float t0 = float(i) / around * 2 * kPi, t1 = float(i + 1) / around * 2 * kPi;
        Vec3 b0{std::cos(t0) * 0.5f, -0.5f, std::sin(t0) * 0.5f}, b1{std::cos(t1) * 0.5f, -0.5f, std::sin(t1) * 0.5f};
        // Side normals lean up by the slope (rise 1 over run 0.5).
        Vec3 n0 = Vec3{std::cos(t0), 0.5f, std::sin(t0)}.normalized(), n1 = Vec3{std::cos(t1), 0.5f, std::sin(t1)}.normalized();
        // The tip has no single normal, so each strip gives it the mean of its own two; a shared
        // (0, 1, 0) would light it as if it were flat.
        m.triangle(b0, b1, {0, 0.5f, 0}, n0, n1, (n0 + n1).normalized());
        m.flatTriangle({0, -0.5f, 0}, b0, b1, {0, -1, 0});
    }
}

void buildWedge(MeshBuilder& m) {
    Vec3 l0{-0.5f, -0.5f, -0.5f}, r0{0.5f, -0.5f, -0.5f}, t0{0, 0.5f, -0.5f};
    Vec3 l1{-0.5f, -0.5f, 0.5f}, r1{0.5f, -0.5f, 0.5f}, t1{0, 0.5f, 0.5f};
    // Square to the slopes: the left one runs along (0.5, 1, 0), and its dot product with (-1,
    // 0.5, 0) is -0.5 + 0.5 = 0.
    Vec3 left = Vec3{-1, 0.5f, 0}.normalized(), right = Vec3{1, 0.5f, 0}.normalized();
    m.flatQuad(l0, l1, t1, t0, left);
    m.flatQuad(r0, t0, t1, r1, right);
    m.flatTriangle(l0, t0, r0, {0, 0, -1});
    m.flatTriangle(l1, r1, t1, {0, 0, 1});
    m.flatQuad(l0, r0, r1, l1, {0, -1, 0});
}

// A unit box with its edges and corners cut at `b`: rounder to the eye at
// the price of 26 faces instead of 6.
void buildBevel(MeshBuilder& m, float b = 0.12f) {
    float h = 0.5f, in = 0.5f - b;
    // A cube corner becomes three points, one on each face meeting there: pulled in on two axes,
    // full size on `axis`. With b = 0.12, corner(1, 1, 1, 0) is (0.5, 0.38, 0.38). Faces, strips
    // and corner triangles all take their points from here, so their borders meet without cracks.
    auto corner = [&](float sx, float sy, float sz, int axis) {
        Vec3 p{sx * in, sy * in, sz * in};
        const Vec3 signs{sx, sy, sz};
        p[axis] = signs[axis] * h;
        return p;
    };
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            int u = (axis + 1) % 3, v = (axis + 2) % 3;
            Vec3 n{};
            n[axis] = side;
            Vec3 q[4];
            const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
            for (int k = 0; k < 4; ++k) {
                Vec3 s{};
                s[axis] = side;
                s[u] = su[k];
                s[v] = sv[k];
                q[k] = corner(s.x, s.y, s.z, axis);
            }
            m.flatQuad(q[0], q[1], q[2], q[3], n);
        }
    // Edge strips: between the faces of two axes, along the third.
    for (int along = 0; along < 3; ++along) {
        int a = (along + 1) % 3, c = (along + 2) % 3;
        for (float sa : {-1.0f, 1.0f})
            for (float sc : {-1.0f, 1.0f}) {
                Vec3 n{};
                n[a] = sa;
                n[c] = sc;
                n = n.normalized();
                Vec3 p[4];
                for (int k = 0; k < 4; ++k) {
                    Vec3 s{};
                    s[a] = sa;
                    s[c] = sc;
                    s[along] = k < 2 ? -1.0f : 1.0f;
                    // Points 0 and 3 lie on the face of axis a, 1 and 2 on that of axis c, and
                    // `along` flips between 1 and 2: a walk round the strip, as flatQuad needs.
                    p[k] = corner(s.x, s.y, s.z, (k == 0 || k == 3) ? a : c);
                }
                m.flatQuad(p[0], p[1], p[2], p[3], n);
            }
    }
    // Corner triangles.
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f})
            for (float sz : {-1.0f, 1.0f})
                m.flatTriangle(corner(sx, sy, sz, 0), corner(sx, sy, sz, 1), corner(sx, sy, sz, 2),
                               Vec3{sx, sy, sz}.normalized());
}

// Flakes of about 4 cm in a 36 m cell: sizes here are over the unit cube,
// which the renderer stretches to the cell.
void buildFlakes(MeshBuilder& m, int count = 200) {
    std::uint32_t seed = 12345u;
    auto next = [&] {
        // Unsigned arithmetic wraps at 32 bits. Dropping the low 8 leaves 24, which a float holds
        // exactly, so results run from -0.5 up to but not including 0.5. The fixed seed repeats
        // the same scatter on each run.
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
    };
    const float sx = 0.04f / 36.0f, sy = 0.04f / 18.0f;
    for (int i = 0; i < count; ++i) {
        Vec3 c{next(), next(), next()};
        // One quad a flake, turned one way or the other: seen edge-on, a
        // flake is one the eye does not miss among the rest.
        if (i % 2) m.flatQuad(c + Vec3{-sx, -sy, 0}, c + Vec3{sx, -sy, 0}, c + Vec3{sx, sy, 0}, c + Vec3{-sx, sy, 0}, {0, 0, -1});
        else m.flatQuad(c + Vec3{0, -sy, -sx}, c + Vec3{0, -sy, sx}, c + Vec3{0, sy, sx}, c + Vec3{0, sy, -sx}, {-1, 0, 0});
    }
}

}  // namespace

// Zero names are skipped, so an object whose create() never ran makes no GL calls here; otherwise
// the context that owns the names must still be current.
ShapeMeshes::~ShapeMeshes() {
    for (Mesh& mesh : meshes_) {
        if (mesh.vbo) glDeleteBuffers(1, &mesh.vbo);
        if (mesh.ebo) glDeleteBuffers(1, &mesh.ebo);
        if (mesh.vao) glDeleteVertexArrays(1, &mesh.vao);
    }
}

void ShapeMeshes::create() {
    for (int k = 0; k < static_cast<int>(MeshKind::Count); ++k) {
        MeshBuilder b;
        switch (static_cast<MeshKind>(k)) {
            case MeshKind::Box: buildBox(b); break;
            case MeshKind::Sphere: buildSphere(b); break;
            case MeshKind::Cylinder: buildCylinder(b); break;
            case MeshKind::Plane: b.flatQuad({-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0}); break;
            case MeshKind::Quad: b.flatQuad({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1}); break;
            case MeshKind::Disc: buildDisc(b); break;
            case MeshKind::Cone: buildCone(b); break;
            case MeshKind::Wedge: buildWedge(b); break;
            case MeshKind::Bevel: buildBevel(b); break;
            case MeshKind::Flakes: buildFlakes(b); break;
            case MeshKind::SmallSphere: buildSphere(b, 8, 5); break;
            case MeshKind::SmallCylinder: buildCylinder(b, 8); break;
            case MeshKind::Gem: buildSphere(b, 4, 2); break;
            case MeshKind::Count: break;
        }
        // Share identical corners.
        std::vector<float> unique;
        std::vector<unsigned> indices;
        // The key is position and normal together, so corners merge within a flat face but not
        // across a sharp edge: the box's 36 loose vertices become 24, not 8.
        std::map<std::array<float, 6>, unsigned> seen;
        for (std::size_t v = 0; v + 6 <= b.data.size(); v += 6) {
            std::array<float, 6> key;
            std::copy(b.data.begin() + static_cast<std::ptrdiff_t>(v), b.data.begin() + static_cast<std::ptrdiff_t>(v + 6), key.begin());
            auto [it, fresh] = seen.emplace(key, static_cast<unsigned>(unique.size() / 6));
            if (fresh) unique.insert(unique.end(), key.begin(), key.end());
            indices.push_back(it->second);
        }
        Mesh& mesh = meshes_[k];
        glGenVertexArrays(1, &mesh.vao);
        glGenBuffers(1, &mesh.vbo);
        // Bound before the rest because the vertex array records the element buffer and the
        // attribute pointers set below, which is why draw() needs to bind nothing else.
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(unique.size() * sizeof(float)), unique.data(),
                     GL_STATIC_DRAW);
        glGenBuffers(1, &mesh.ebo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.ebo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(unsigned)),
                     indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        // Counted before the move below takes the indices away.
        mesh.count = static_cast<int>(indices.size());
        data_[k] = std::move(unique);
        indices_[k] = std::move(indices);
    }
    // Unbound so that a later element buffer binding cannot change the last mesh's vertex array.
    glBindVertexArray(0);
}

void ShapeMeshes::draw(MeshKind kind) const {
    const Mesh& mesh = meshes_[static_cast<int>(kind)];
    glBindVertexArray(mesh.vao);
    // With an element buffer bound, the null pointer means offset 0 in it.
    glDrawElements(GL_TRIANGLES, mesh.count, GL_UNSIGNED_INT, nullptr);
}

}  // namespace pd
