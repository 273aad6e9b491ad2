#include "app/game/art/CharacterClips.h"

#include <algorithm>
#include <cmath>

namespace pd::art {

namespace {

constexpr float kTurn = 6.2831853f;

CharacterPose idle(float t) {
    CharacterPose p;
    float breath = std::sin(t * 1.7f);
    p.lean = 1.0f + breath * 0.8f;
    p.hipsDrop = 0.005f + breath * 0.004f;
    p.armLeft = {2, 2 + breath, 8};
    p.armRight = {2, 2 + breath, 8};
    p.headTurn = std::sin(t * 0.37f) * 8.0f;
    return p;
}

CharacterPose cycle(float stride, float legSwing, float knee, float armSwing, float elbow, float bounce, float lean) {
    CharacterPose p;
    float s = std::sin(stride * kTurn), c = std::cos(stride * kTurn);
    p.legLeft = {s * legSwing, 0, std::max(0.0f, -c) * knee + 5};
    p.legRight = {-s * legSwing, 0, std::max(0.0f, c) * knee + 5};
    p.armLeft = {-s * armSwing, 4, elbow};
    p.armRight = {s * armSwing, 4, elbow};
    p.hipsDrop = bounce * (1.0f - std::fabs(std::cos(stride * kTurn)));
    p.lean = lean;
    p.twist = s * 6.0f;
    return p;
}

CharacterPose sit() {
    CharacterPose p;
    p.hipsDrop = 0.42f;
    // Shins a little forward and feet flat, so that they stand on the floor
    // in front of a chair rather than in it.
    p.legLeft = {88, 3, 68, 40};
    p.legRight = {88, 3, 68, 40};
    p.armLeft = {20, 5, 45};
    p.armRight = {20, 5, 45};
    return p;
}

// In a car the floor is high and the roof low: the hips sink further than
// on a chair and the legs stretch forward under the dashboard.
CharacterPose ride() {
    CharacterPose p;
    p.hipsDrop = kRideHipsDrop;
    p.legLeft = {86, 4, 6, 75};
    p.legRight = {86, 4, 6, 75};
    p.armLeft = {25, 6, 40};
    p.armRight = {25, 6, 40};
    p.lean = -4;
    return p;
}

CharacterPose drive() {
    CharacterPose p = ride();
    p.armLeft = {62, 12, 30};
    p.armRight = {62, 12, 30};
    return p;
}

// Upper-body clips: only their arms and head count.
// Forearms level in front of the waist, a shoulder's width apart: under a
// tray, or either side of a box.
CharacterPose carry() {
    CharacterPose p;
    p.armLeft = {30, -14, 60};
    p.armRight = {30, -14, 60};
    return p;
}

// Told to: both hands high, open to the officer.
CharacterPose handsUp() {
    CharacterPose p;
    p.armLeft = {165, 22, 15};
    p.armRight = {165, 22, 15};
    p.lean = -3;
    return p;
}

CharacterPose talk(float t) {
    CharacterPose p;
    p.armLeft = {10, 6, 20};
    p.armRight = {35 + std::sin(t * 3.1f) * 15.0f, 14 + std::sin(t * 2.3f) * 8.0f, 70};
    p.headNod = std::sin(t * 2.2f) * 6.0f;
    p.mouthOpen = 0.5f + 0.5f * std::sin(t * 11.0f);
    return p;
}

CharacterPose grab() {
    CharacterPose p;
    p.armLeft = {80, 8, 15};
    p.armRight = {80, 8, 15};
    p.lean = 14;
    return p;
}

LimbPose mixLimb(const LimbPose& a, const LimbPose& b, float w) {
    return {a.swing + (b.swing - a.swing) * w, a.spread + (b.spread - a.spread) * w, a.bend + (b.bend - a.bend) * w};
}

void overlayArms(CharacterPose& base, const CharacterPose& layer, float w, bool head) {
    if (w <= 0) return;
    base.armLeft = mixLimb(base.armLeft, layer.armLeft, w);
    base.armRight = mixLimb(base.armRight, layer.armRight, w);
    base.lean += layer.lean * w;
    if (head) {
        base.headNod += layer.headNod * w;
        base.mouthOpen += layer.mouthOpen * w;
    }
}

}  // namespace

CharacterPose sampleClips(const ClipWeights& w, float time, float stride) {
    auto weight = [&](Clip c) { return std::max(0.0f, w[static_cast<int>(c)]); };
    float bodyTotal = weight(Clip::Idle) + weight(Clip::Walk) + weight(Clip::Run) + weight(Clip::Sit) +
                      weight(Clip::Ride) + weight(Clip::Drive);
    CharacterPose pose;
    if (bodyTotal <= 0) return pose;
    auto part = [&](Clip c) { return weight(c) / bodyTotal; };
    pose.add(idle(time), part(Clip::Idle));
    pose.add(cycle(stride, 28, 40, 24, 18, 0.035f, 3), part(Clip::Walk));
    pose.add(cycle(stride, 48, 85, 50, 80, 0.07f, 12), part(Clip::Run));
    pose.add(sit(), part(Clip::Sit));
    pose.add(ride(), part(Clip::Ride));
    pose.add(drive(), part(Clip::Drive));
    overlayArms(pose, carry(), std::min(1.0f, weight(Clip::Carry)), false);
    overlayArms(pose, handsUp(), std::min(1.0f, weight(Clip::HandsUp)), false);
    overlayArms(pose, grab(), std::min(1.0f, weight(Clip::Catch)), false);
    overlayArms(pose, talk(time), std::min(1.0f, weight(Clip::Talk)), true);
    if (weight(Clip::Handcuffed) > 0.5f) pose.handsBehind = true;
    return pose;
}

void fadeWeights(ClipWeights& current, const ClipWeights& target, float dt, float rate) {
    float step = std::clamp(dt * rate, 0.0f, 1.0f);
    for (int i = 0; i < kClipCount; ++i) current[i] += (target[i] - current[i]) * step;
}

}  // namespace pd::art
