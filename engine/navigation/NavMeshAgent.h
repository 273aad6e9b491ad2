#pragma once
// Walks its object over open ground to a destination, around solid
// obstacles, at `speed`, facing the way it goes. It moves the transform in
// update(), on the ground plane only (its height stays as it is). Setting
// `destination` directly works like setDestination(), from the next update.
// A destination that cannot be reached leaves the agent standing, without a
// path, and says so in the log once per place asked for.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace pd {

class NavMeshAgent : public Component {
public:
    Vec3 destination;
    float speed = 3.5f;
    float stoppingDistance = 0.0f;
    bool isStopped = false;
    float radius = 0.5f;

    // Plans a path at once; false (and standing still) when there is none.
    bool setDestination(Vec3 target);
    // Puts the agent at `position` and forgets its path.
    void warp(Vec3 position);
    void resetPath();

    // Along the path still to walk; 0 without a path.
    float remainingDistance() const;
    bool hasPath() const { return next_ < corners_.size(); }
    // How it moved in the last update, per second.
    Vec3 velocity() const { return velocity_; }
    // The corners still ahead, the last being the destination.
    std::vector<Vec3> pathCorners() const;

    void update() override;
    void onDisable() override;

private:
    bool plan();

    std::vector<Vec3> corners_;
    std::vector<Vec3> planned_;  // where the next plan is made
    std::size_t next_ = 0;
    Vec3 requested_;
    Vec3 velocity_;
    std::uint64_t gridVersion_ = 0;
    long long goalCell_ = 0;
    bool goalMoved_ = false;
    // The last failure was logged: asking again for the same place stays quiet.
    bool failed_ = false;
    long long failedCell_ = 0;
};

}  // namespace pd
