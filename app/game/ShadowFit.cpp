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

bool ShadowFit::receives(Vec3 centre, float radius) const {
    float x = dot(centre, right_) - centreX_, y = dot(centre, up_) - centreY_;
    return std::fabs(x) <= radius_ + radius && std::fabs(y) <= radius_ + radius;
}

bool ShadowFit::groundBounds(float height, float& minX, float& maxX, float& minZ, float& maxZ) const {
    // The box's side coordinates are linear in a ground point's x and z:
    // each corner of the square is one small linear solve.
    float a = right_.x, b = right_.z, c = up_.x, d = up_.z;
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-3f) return false;
    minX = minZ = 1e30f;
    maxX = maxZ = -1e30f;
    for (float sx : {-1.0f, 1.0f})
        for (float sy : {-1.0f, 1.0f}) {
            float u = centreX_ + sx * radius_ - right_.y * height, v = centreY_ + sy * radius_ - up_.y * height;
            float x = (u * d - b * v) / det, z = (a * v - c * u) / det;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minZ = std::min(minZ, z);
            maxZ = std::max(maxZ, z);
        }
    return true;
}

}  // namespace pd
