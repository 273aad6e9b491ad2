#pragma once
// A cutscene asset: a length and three kinds of tracks. It sits as a
// component on a scene object so that its tracks can bind to the scene's
// objects and die with them; a PlayableDirector plays it.
//
//  - activation spans: an object is active while the time is in [start, end)
//    and inactive outside (before the start, after the end, once stopped);
//  - transform paths: keyed positions and rotations, interpolated linearly;
//  - timed calls: run once when playback passes their time (a jump by
//    setTime() passes over them without running them).

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneEvent.h"
#include "engine/math/Vec.h"

namespace pd {

struct ActivationSpan {
    Ref<GameObject> target;
    double start = 0.0;
    double end = 0.0;
};

struct TransformKey {
    double time = 0.0;
    Vec3 position;
    Quat rotation;
};

struct TransformPath {
    Ref<GameObject> target;
    std::vector<TransformKey> keys;  // in time order
};

struct TimedCall {
    double time = 0.0;
    SceneEvent call;
};

class TimelineAsset : public Component {
public:
    double duration = 1.0;
    std::vector<ActivationSpan> activations;
    std::vector<TransformPath> paths;
    std::vector<TimedCall> calls;

    ActivationSpan& activate(GameObject& target, double start, double end);
    TransformPath& path(GameObject& target);
    TimedCall& callAt(double time);

    // Pose of a path at `time`: clamped to its first and last keys.
    static void samplePath(const TransformPath& path, double time, Vec3& position, Quat& rotation);
};

}  // namespace pd
