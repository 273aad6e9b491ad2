#pragma once
// Unit meshes of the world's shapes, one vertex array each: a box and a
// cylinder of size 1 centred on the origin, a sphere of diameter 1, a plane
// of 1 x 1 lying on XZ, and a quad and a disc of size 1 standing on XY; for
// the models: a cone (base at -0.5, tip at +0.5), a wedge (a roof prism whose
// ridge runs along Z at the top), a box with bevelled edges, and a unit
// cube's worth of snow flakes (small quads scattered through it); and coarser
// spheres and cylinders for parts only a few pixels across, and an
// eight-sided gem for the tiniest round parts. Each is indexed:
// corners shared by faces are stored and shaded once.

#include <vector>

namespace pd {

enum class MeshKind { Box, Sphere, Cylinder, Plane, Quad, Disc, Cone, Wedge, Bevel, Flakes, SmallSphere, SmallCylinder, Gem, Count };

class ShapeMeshes {
public:
    ShapeMeshes() = default;
    ~ShapeMeshes();
    ShapeMeshes(const ShapeMeshes&) = delete;
    ShapeMeshes& operator=(const ShapeMeshes&) = delete;

    void create();
    // The interleaved position and normal floats of a mesh's corners and its
    // triangles' corner indices, kept for the batches that place parts on the CPU.
    const std::vector<float>& vertices(MeshKind kind) const { return data_[static_cast<int>(kind)]; }
    const std::vector<unsigned>& indices(MeshKind kind) const { return indices_[static_cast<int>(kind)]; }
    // Binds the mesh and draws it; the caller has set the program.
    void draw(MeshKind kind) const;
    // Flat shapes are seen from both sides.
    static bool twoSided(MeshKind kind) {
        return kind == MeshKind::Plane || kind == MeshKind::Quad || kind == MeshKind::Disc || kind == MeshKind::Flakes;
    }

private:
    struct Mesh { unsigned vao = 0, vbo = 0, ebo = 0; int count = 0; };
    Mesh meshes_[static_cast<int>(MeshKind::Count)];
    std::vector<float> data_[static_cast<int>(MeshKind::Count)];
    std::vector<unsigned> indices_[static_cast<int>(MeshKind::Count)];
};

}  // namespace pd
