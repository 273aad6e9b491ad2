#include "app/game/ShadowFit.h"

#include <algorithm>
#include <cmath>

namespace pd {

ShadowFit::ShadowFit(const ShadowView& view, Vec3 sunDirection, int mapSize, float reach, float headroom) {
    forward_ = sunDirection.lengthSquared() > 1e-8f ? sunDirection.normalized() : Vec3{0, -1, 0};
    Vec3 side = std::fabs(forward_.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    right_ = cross(side, forward_).normalized();
    up_ = cross(forward_, right_);

    // The slice of the view from the near plane to `reach`: its corners'
    // sphere, centred on the view's axis.
    float tanY = std::tan(view.fieldOfView * 0.5f * kDegToRad), tanX = tanY * view.aspect;
    float nearZ = view.nearClip, farZ = std::max(reach, nearZ + 1.0f);
    float nearCorner = nearZ * nearZ * (1 + tanX * tanX + tanY * tanY);
    float farCorner = farZ * farZ * (1 + tanX * tanX + tanY * tanY);
    // The point on the axis as far from the near corners as from the far ones,
    // kept within the slice.
    float along = std::clamp((farCorner - nearCorner) / (2 * (farZ - nearZ)), nearZ, farZ);
    float radius = std::sqrt(std::max(farCorner - 2 * along * farZ + along * along,
                                      nearCorner - 2 * along * nearZ + along * along));
    // A whole number of texels wide, rounded up to a tenth of a metre, so it
    // never changes by a hair from frame to frame.
    radius_ = std::ceil(radius * 10.0f) / 10.0f;
    int size = std::max(mapSize, 16);
    texel_ = 2 * radius_ / static_cast<float>(size);

    Vec3 centre = view.eye + (view.rotation * Vec3::forward()) * along;
    centreX_ = std::floor(dot(centre, right_) / texel_) * texel_;
    centreY_ = std::floor(dot(centre, up_) / texel_) * texel_;
    float centreZ = dot(centre, forward_);
    nearZ_ = centreZ - radius_ - headroom;
    farZ_ = centreZ + radius_;

    Mat4& m = lightViewProjection_;
    float sx = 1 / radius_, sy = 1 / radius_, sz = 2 / (farZ_ - nearZ_);
    const Vec3 axes[3] = {right_ * sx, up_ * sy, forward_ * sz};
    for (int row = 0; row < 3; ++row) {
        m.m[row] = axes[row].x;
        m.m[4 + row] = axes[row].y;
        m.m[8 + row] = axes[row].z;
    }
    m.m[3] = m.m[7] = m.m[11] = 0;
    m.m[12] = -centreX_ * sx;
    m.m[13] = -centreY_ * sy;
    m.m[14] = -nearZ_ * sz - 1;
    m.m[15] = 1;
}

Mat4 ShadowFit::textureMatrix() const {
    Mat4 bias = Mat4::translation({0.5f, 0.5f, 0.5f}) * Mat4::scaling({0.5f, 0.5f, 0.5f});
    return bias * lightViewProjection_;
}

bool ShadowFit::mayCast(Vec3 centre, float radius) const {
    float x = dot(centre, right_) - centreX_, y = dot(centre, up_) - centreY_, z = dot(centre, forward_);
    return std::fabs(x) <= radius_ + radius && std::fabs(y) <= radius_ + radius && z >= nearZ_ - radius &&
           z <= farZ_ + radius;
}

float ShadowFit::inside(Vec3 point) const {
    float x = dot(point, right_) - centreX_, y = dot(point, up_) - centreY_;
    return 1 - std::max(std::fabs(x), std::fabs(y)) / radius_;
}

}  // namespace pd
