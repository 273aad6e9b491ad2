#pragma once
// The pieces our generated models are made of: one unit mesh placed in the
// world with a colour and a surface. The model builders (characters, cars,
// props) only append parts; the world renderer draws them like any shape.

#include <vector>

#include "app/game/Mat4.h"
#include "app/game/ShapeMeshes.h"
#include "engine/math/Color.h"

namespace pd::art {

// Procedural patterns the world shader paints over a part's colour, by
// world position, so they never stretch with the part's size.
enum class Surface { Plain = 0, Facade = 1, Asphalt = 2, Grass = 3, Snow = 4, Wood = 5, Paving = 6, Fabric = 7, Tiles = 8 };

struct Part {
    MeshKind mesh = MeshKind::Box;
    Mat4 model;
    Color color;
    Surface surface = Surface::Plain;
    bool emissive = false;
    // A soft dark disc under someone standing, for where the sun's shadow map does not reach.
    bool blobShadow = false;
};

// Appends parts in a frame (a placement) of its own; `at` makes the frame of
// a child joint, so limbs hang from their parents.
class PartBuilder {
public:
    PartBuilder(std::vector<Part>& out, const Mat4& frame) : out_(&out), frame_(frame) {}

    PartBuilder at(Vec3 offset, Quat rotation = {}) const;
    PartBuilder scaled(Vec3 scale) const;
    const Mat4& frame() const { return frame_; }

    // Each places a unit mesh of `size` centred on `centre` in this frame.
    void box(Vec3 centre, Vec3 size, Color color, Surface surface = Surface::Plain) const;
    void bevel(Vec3 centre, Vec3 size, Color color, Surface surface = Surface::Plain) const;
    void sphere(Vec3 centre, Vec3 size, Color color) const;
    void cylinder(Vec3 centre, Vec3 size, Color color) const;
    void cone(Vec3 centre, Vec3 size, Color color) const;
    void wedge(Vec3 centre, Vec3 size, Color color) const;
    // A lamp: drawn in its own colour whatever the light.
    void glow(MeshKind mesh, Vec3 centre, Vec3 size, Color color) const;
    void add(MeshKind mesh, Vec3 centre, Vec3 size, Color color, Surface surface = Surface::Plain,
             bool emissive = false, Quat rotation = {}) const;

private:
    std::vector<Part>* out_;
    Mat4 frame_;
};

}  // namespace pd::art
