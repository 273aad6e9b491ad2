#include "app/game/CrowdSpacing.h"

#include <algorithm>
#include <cmath>

namespace pd {

namespace {

Vec3 flat(Vec3 v) { return {v.x, 0, v.z}; }

float flatLength(Vec3 v) { return std::sqrt(v.x * v.x + v.z * v.z); }

}  // namespace

void CrowdSpacing::begin(float deltaTime) {
    deltaTime_ = deltaTime;
    lastFrame_.swap(thisFrame_);
    thisFrame_.clear();
}

Vec3 CrowdSpacing::wantedStep(const void* key, Vec3 at, Vec3 heading, float lookAhead) const {
    float length = flatLength(heading);
    Vec3 forward = length > 1e-4f ? flat(heading) * (1.0f / length) : Vec3{0, 0, 1};
    Vec3 right{forward.z, 0, -forward.x};
    // The nearest body in the way: beside, or ahead within the look.
    const Body* nearest = nullptr;
    float nearestDistance = 0, nearestLateral = 0;
    for (const Body& other : lastFrame_) {
        if (other.key == key) continue;
        Vec3 toOther = flat(other.drawn - at);
        float along = dot(toOther, forward), lateral = dot(toOther, right);
        if (std::fabs(lateral) >= kClearance || along < -kClearance || along > kClearance + lookAhead) continue;
        float distance = flatLength(toOther);
        if (!nearest || distance < nearestDistance) {
            nearest = &other;
            nearestDistance = distance;
            nearestLateral = lateral;
        }
    }
    if (!nearest) return {};
    // Away from the other's side; straight on, to the right, as people pass.
    float side = nearestLateral > 0 ? -1.0f : 1.0f;
    for (int attempt = 0; attempt < 2; ++attempt, side = -side) {
        // The other ends up a clearance away, across the walk: the step
        // grows smoothly from nothing as the other comes within reach.
        float sideways = std::clamp(nearestLateral + side * kClearance, -kLongestStep, kLongestStep);
        Vec3 beyond = at + right * (sideways + side * 0.3f);
        if (!blocked_ || !blocked_(at, beyond)) return right * sideways;
    }
    return {};
}

Vec3 CrowdSpacing::place(const void* key, Vec3 at, Vec3 heading, bool player, float lookAhead) {
    if (player) {
        thisFrame_.push_back({key, at});
        return at;
    }
    Step& step = steps_[key];
    step.seen = true;
    Vec3 wanted = wantedStep(key, at, heading, lookAhead);
    step.offset = step.offset + (wanted - step.offset) * std::min(1.0f, deltaTime_ * 5.0f);
    Vec3 drawn = at + step.offset;
    thisFrame_.push_back({key, drawn});
    return drawn;
}

void CrowdSpacing::finish() {
    for (auto it = steps_.begin(); it != steps_.end();) {
        if (!it->second.seen) {
            it = steps_.erase(it);
            continue;
        }
        it->second.seen = false;
        ++it;
    }
}

}  // namespace pd
