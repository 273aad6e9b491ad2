#pragma once
// The people's animation clips, as poses over time: idle breathing, walk and
// run cycles with arm swing and bounce, carrying, sitting, driving, hands
// cuffed, talking and the catch. A character's clip weights come from its
// animation flags; sampleClips blends them, the arm clips over the body ones.

#include <array>

#include "app/game/art/CharacterModel.h"

namespace pd::art {

enum class Clip { Idle, Walk, Run, Sit, Drive, Carry, Handcuffed, Talk, Catch, Count };
constexpr int kClipCount = static_cast<int>(Clip::Count);
using ClipWeights = std::array<float, kClipCount>;

// `time` in seconds drives the idle and talk motions; `stride` is the walk
// cycle's phase in turns (advanced by the distance the feet covered, so they
// do not slide).
CharacterPose sampleClips(const ClipWeights& weights, float time, float stride);

// Moves `current` towards `target` at `rate` per second (a cross-fade).
void fadeWeights(ClipWeights& current, const ClipWeights& target, float dt, float rate = 6.0f);

}  // namespace pd::art
