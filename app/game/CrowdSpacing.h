#pragma once
// Keeps drawn people from walking through one another. The rules place
// everyone where they place them; this only moves the drawn body: whoever
// the player does not control steps sideways, off its own walk, when another
// body comes closer than a shoulder's width, and eases back once clear. The
// player's own figure never moves. Positions come from the last frame, so
// the order people are drawn in does not matter.

#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/math/Vec.h"

namespace pd {

class CrowdSpacing {
public:
    // True when a body may not stand on the way from `from` to `to` (a wall
    // or a parked car); left empty, nothing blocks.
    using Blocked = std::function<bool(Vec3 from, Vec3 to)>;

    static constexpr float kClearance = 0.7f;  // centre to centre: shoulders just apart
    static constexpr float kLongestStep = 0.8f;

    void setBlocked(Blocked blocked) { blocked_ = std::move(blocked); }
    void begin(float deltaTime);
    // Where the person `key` (the same from frame to frame) is drawn this
    // frame, standing at `at` and facing or walking along `heading`; a
    // walker looks `lookAhead` metres down its way, so it steps aside before
    // it meets someone rather than in them.
    Vec3 place(const void* key, Vec3 at, Vec3 heading, bool player, float lookAhead = 0);
    // Forgets whoever was not drawn this frame.
    void finish();

private:
    struct Body { const void* key; Vec3 drawn; };
    struct Step { Vec3 offset; bool seen = false; };
    Vec3 wantedStep(const void* key, Vec3 at, Vec3 heading, float lookAhead) const;

    Blocked blocked_;
    float deltaTime_ = 0;
    std::vector<Body> lastFrame_, thisFrame_;
    std::unordered_map<const void*, Step> steps_;
};

}  // namespace pd
