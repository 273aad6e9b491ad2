#include "app/game/ShapeMeshes.h"

#include <cmath>
#include <vector>

#include "app/game/GL.h"
#include "engine/math/Vec.h"

namespace pd {

namespace {

// Interleaved position and normal. Triangles are stored in the order the
// renderer's left-handed view shows as counter-clockwise from outside, which
// is the order whose right-hand normal points inward.
struct MeshBuilder {
    std::vector<float> data;

    void vertex(Vec3 p, Vec3 n) {
        data.insert(data.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
    void triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 na, Vec3 nb, Vec3 nc) {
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
    void flatQuad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
        flatTriangle(a, b, c, n);
        flatTriangle(a, c, d, n);
    }
};

Vec3 spherePoint(float u, float v) {  // u around, v from the bottom pole
    float theta = u * 2 * kPi, phi = v * kPi;
    return {std::sin(phi) * std::cos(theta) * 0.5f, -std::cos(phi) * 0.5f, std::sin(phi) * std::sin(theta) * 0.5f};
}

void buildBox(MeshBuilder& m) {
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-0.5f, 0.5f}) {
            Vec3 n{}, u{}, v{};
            (&n.x)[axis] = side * 2;
            (&u.x)[(axis + 1) % 3] = 0.5f;
            (&v.x)[(axis + 2) % 3] = 0.5f;
            Vec3 c = n * 0.5f;
            m.flatQuad(c - u - v, c + u - v, c + u + v, c - u + v, n);
        }
}

void buildSphere(MeshBuilder& m, int around = 20, int up = 12) {
    for (int j = 0; j < up; ++j)
        for (int i = 0; i < around; ++i) {
            float u0 = float(i) / around, u1 = float(i + 1) / around;
            float v0 = float(j) / up, v1 = float(j + 1) / up;
            Vec3 a = spherePoint(u0, v0), b = spherePoint(u1, v0), c = spherePoint(u1, v1), d = spherePoint(u0, v1);
            if (j > 0) m.triangle(a, b, c, a * 2, b * 2, c * 2);
            if (j < up - 1) m.triangle(a, c, d, a * 2, c * 2, d * 2);
        }
}

void buildCylinder(MeshBuilder& m, int around = 20) {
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

}  // namespace

ShapeMeshes::~ShapeMeshes() {
    for (Mesh& mesh : meshes_) {
        if (mesh.vbo) glDeleteBuffers(1, &mesh.vbo);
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
            case MeshKind::Count: break;
        }
        Mesh& mesh = meshes_[k];
        glGenVertexArrays(1, &mesh.vao);
        glGenBuffers(1, &mesh.vbo);
        glBindVertexArray(mesh.vao);
        glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.data.size() * sizeof(float)), b.data.data(),
                     GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float),
                              reinterpret_cast<const void*>(3 * sizeof(float)));
        mesh.count = static_cast<int>(b.data.size() / 6);
    }
    glBindVertexArray(0);
}

void ShapeMeshes::draw(MeshKind kind) const {
    const Mesh& mesh = meshes_[static_cast<int>(kind)];
    glBindVertexArray(mesh.vao);
    glDrawArrays(GL_TRIANGLES, 0, mesh.count);
}

}  // namespace pd
