#pragma once
// Where the sun's shadow map lies this frame: an orthographic box along the
// sun's direction around the near part of the camera's view, the part where
// shadows are big enough to read. The box is as wide as the sphere round
// that part of the view (so turning the camera never resizes it) and its
// middle moves in whole texels of the map (so walking never makes the shadow
// edges crawl).

#include "app/game/Mat4.h"
#include "engine/math/Vec.h"

namespace pd {

struct ShadowView {
    Vec3 eye;
    Quat rotation;
    float fieldOfView = 60;  // vertical, degrees
    float aspect = 16.0f / 9.0f;
    float nearClip = 0.3f;
};

class ShadowFit {
public:
    // `reach`: metres of the view that get real shadows; `headroom`: how far
    // towards the sun beyond that a caster may stand (a tall block's top).
    ShadowFit(const ShadowView& view, Vec3 sunDirection, int mapSize, float reach, float headroom);

    // World to the map's clip space (-1..1 on every axis).
    const Mat4& lightViewProjection() const { return lightViewProjection_; }
    // World to the map's texture space (0..1), for sampling.
    Mat4 textureMatrix() const;
    // Whether a sphere can throw a shadow into the box.
    bool mayCast(Vec3 centre, float radius) const;
    // How far a point on the ground lies inside the box's sides: 1 in the
    // middle, 0 at an edge, negative outside.
    float inside(Vec3 point) const;
    // Whether any of a sphere lies within the box's sides, where the map is read.
    bool receives(Vec3 centre, float radius) const;
    // The rectangle on the level ground `height` high that holds the box's
    // footprint there; false when the sun lies too low to tell.
    bool groundBounds(float height, float& minX, float& maxX, float& minZ, float& maxZ) const;
    float texelSize() const { return texel_; }
    float halfWidth() const { return radius_; }

private:
    Vec3 right_, up_, forward_;
    float centreX_ = 0, centreY_ = 0, nearZ_ = 0, farZ_ = 0, radius_ = 1, texel_ = 1;
    Mat4 lightViewProjection_;
};

}  // namespace pd
