#pragma once
// The people's animation clips, as poses over time: idle breathing, walk and
// run cycles with arm swing and bounce, carrying, sitting, riding, driving, hands
// up, hands cuffed, talking and the catch. A character's clip weights come from its
// animation flags; sampleClips blends them, the arm clips over the body ones.

#include <array>

#include "app/game/art/CharacterModel.h"

namespace pd::art {

// Sit is on a chair (shins down); Ride is in a car (legs stretched under the
// dashboard), Drive the same with the hands on the wheel.
enum class Clip { Idle, Walk, Run, Sit, Ride, Drive, Carry, HandsUp, Handcuffed, Talk, Catch, Count };
constexpr int kClipCount = static_cast<int>(Clip::Count);
using ClipWeights = std::array<float, kClipCount>;

// Metres the hips sink when riding in a car, for seating people at the seat's height.
constexpr float kRideHipsDrop = 0.5f;

// `time` in seconds drives the idle and talk motions; `stride` is the walk
// cycle's phase in turns (advanced by the distance the feet covered, so they
// do not slide).
CharacterPose sampleClips(const ClipWeights& weights, float time, float stride);

// Moves `current` towards `target` at `rate` per second (a cross-fade).
void fadeWeights(ClipWeights& current, const ClipWeights& target, float dt, float rate = 6.0f);

}  // namespace pd::art
