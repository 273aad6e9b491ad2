/*
 * Appends tracks to a cutscene and samples its transform paths. Each builder method returns a
 * reference into its vector so the caller can fill in keys or a call; use it before the next
 * append to that vector, which may reallocate and leave it dangling.
 */
#include "engine/timeline/TimelineAsset.h"

#include "engine/core/ReflectionBuilder.h"

namespace pd {

ActivationSpan& TimelineAsset::activate(GameObject& target, double start, double end) {
    activations.push_back({Ref<GameObject>(target), start, end});
    return activations.back();
}

TransformPath& TimelineAsset::path(GameObject& target) {
    paths.push_back({Ref<GameObject>(target), {}});
    return paths.back();
}

TimedCall& TimelineAsset::callAt(double time) {
    calls.push_back({time, {}});
    return calls.back();
}

void TimelineAsset::samplePath(const TransformPath& path, double time, Vec3& position, Quat& rotation) {
    const auto& keys = path.keys;
    // Without keys, position and rotation keep what the caller passed in.
    if (keys.empty()) return;
    if (time <= keys.front().time) {
        position = keys.front().position;
        rotation = keys.front().rotation;
        return;
    }
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (time > keys[i].time) continue;
        const TransformKey& a = keys[i - 1];
        const TransformKey& b = keys[i];
        double span = b.time - a.time;
        // Earlier keys were passed over, so a.time < time <= b.time: keys at 2 and 4 give t = 0.5
        // at time 3.
        float t = span > 0.0 ? static_cast<float>((time - a.time) / span) : 1.0f;
        position = lerp(a.position, b.position, t);
        rotation = Quat::slerp(a.rotation, b.rotation, t);
        return;
    }
    position = keys.back().position;
    rotation = keys.back().rotation;
}

PD_REFLECT(TimelineAsset) { r.field("duration", &TimelineAsset::duration); }

}  // namespace pd
