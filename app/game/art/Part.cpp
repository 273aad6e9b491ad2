/*
 * Places unit meshes in nested frames and appends them to the caller's list. at and scaled return
 * new builders that write to the same vector through a changed frame, leaving the parent as it
 * was, and the shape calls all go through add. The vector has to outlive the builders, which hold
 * only a pointer to it.
 */
#include "app/game/art/Part.h"

namespace pd::art {

PartBuilder PartBuilder::at(Vec3 offset, Quat rotation) const {
    return PartBuilder(*out_, frame_ * Mat4::translation(offset) * Mat4::rotation(rotation));
}

PartBuilder PartBuilder::scaled(Vec3 scale) const { return PartBuilder(*out_, frame_ * Mat4::scaling(scale)); }

void PartBuilder::add(MeshKind mesh, Vec3 centre, Vec3 size, Color color, Surface surface, bool emissive,
                      Quat rotation) const {
    Part part;
    part.mesh = mesh;
    // Read right to left: size first, along the mesh's own axes, then the turn, then the move.
    // Sizing after the turn would skew a rotated part.
    part.model = frame_ * Mat4::translation(centre) * Mat4::rotation(rotation) * Mat4::scaling(size);
    part.color = color;
    part.surface = surface;
    part.emissive = emissive;
    out_->push_back(part);
}

void PartBuilder::box(Vec3 c, Vec3 s, Color color, Surface surface) const { add(MeshKind::Box, c, s, color, surface); }
void PartBuilder::bevel(Vec3 c, Vec3 s, Color color, Surface surface) const { add(MeshKind::Bevel, c, s, color, surface); }
void PartBuilder::sphere(Vec3 c, Vec3 s, Color color) const { add(MeshKind::Sphere, c, s, color); }
void PartBuilder::cylinder(Vec3 c, Vec3 s, Color color) const { add(MeshKind::Cylinder, c, s, color); }
void PartBuilder::cone(Vec3 c, Vec3 s, Color color) const { add(MeshKind::Cone, c, s, color); }
void PartBuilder::wedge(Vec3 c, Vec3 s, Color color) const { add(MeshKind::Wedge, c, s, color); }
void PartBuilder::glow(MeshKind mesh, Vec3 c, Vec3 s, Color color) const { add(mesh, c, s, color, Surface::Plain, true); }

}  // namespace pd::art
