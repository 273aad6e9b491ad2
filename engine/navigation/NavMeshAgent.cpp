/*
 * Moves an object along corner points that the shared NavigationGrid finds for it.
 * setDestination() either shifts the end of the current path or has plan() search for a new one;
 * update() then spends each frame's travel distance along the corners from `next_` on.
 * `requested_` holds the target last handled, so a differing `destination` tells update() that a
 * caller assigned the field directly. The grid's version, stored at each plan, shows when the path
 * was made for obstacles that have since changed.
 */
#include "engine/navigation/NavMeshAgent.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/navigation/NavigationGrid.h"
#include "engine/physics/PhysicsWorld.h"

namespace pd {

namespace {

NavigationGrid& grid() { return Engine::current().physics().navigation(); }

float flatDistance(Vec3 a, Vec3 b) { return Vec2(a.x - b.x, a.z - b.z).length(); }

std::string describe(Vec3 p) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

}  // namespace

bool NavMeshAgent::setDestination(Vec3 target) {
    destination = target;
    requested_ = target;
    NavigationGrid& g = grid();
    // A chased target moves every frame: while the last leg of the path
    // still runs straight to it, move the end instead of searching again.
    if (hasPath() && !goalMoved_ && g.version() == gridVersion_) {
        const long long cell = g.cellKey(target);
        // With one corner left the last leg starts at the agent itself, otherwise at the corner
        // before the end.
        const Vec3 legStart = corners_.size() - next_ >= 2 ? corners_[corners_.size() - 2] : transform().position();
        if (cell == goalCell_ || g.isClearLine(legStart, target, radius)) {
            corners_.back() = {target.x, corners_.back().y, target.z};
            goalCell_ = cell;
            return true;
        }
    }
    return plan();
}

bool NavMeshAgent::plan() {
    NavigationGrid& g = grid();
    std::vector<Vec3>& corners = planned_;
    bool goalMoved = false;
    const bool found = g.findPath(transform().position(), destination, radius, corners, &goalMoved);
    gridVersion_ = g.version();
    next_ = 0;
    if (!found) {
        corners_.clear();
        velocity_ = {};
        const long long cell = g.cellKey(destination);
        if (!failed_ || cell != failedCell_) {
            failed_ = true;
            failedCell_ = cell;
            Log::warning("NavMeshAgent on '" + gameObject().path() + "' cannot reach " + describe(destination) + ": " +
                         g.lastFailure() + "; it stays where it is.");
        }
        return false;
    }
    failed_ = false;
    // Swapped, not moved: both keep their room for the next plan.
    corners_.swap(corners);
    goalCell_ = g.cellKey(destination);
    // Remembered because such a path ends at a free cell's centre instead of the destination, so
    // setDestination() must not just shift its end.
    goalMoved_ = goalMoved;
    return true;
}

void NavMeshAgent::warp(Vec3 position) {
    transform().setPosition(position);
    destination = position;
    requested_ = position;
    resetPath();
}

// `destination` and `requested_` stay as they are, so update() does not plan again by itself;
// walking on to the same place takes a setDestination() call.
void NavMeshAgent::resetPath() {
    corners_.clear();
    next_ = 0;
    velocity_ = {};
}

float NavMeshAgent::remainingDistance() const {
    if (!hasPath()) return 0.0f;
    Vec3 from = transform().position();
    float total = 0.0f;
    for (std::size_t i = next_; i < corners_.size(); ++i) {
        total += flatDistance(from, corners_[i]);
        from = corners_[i];
    }
    return total;
}

std::vector<Vec3> NavMeshAgent::pathCorners() const {
    return {corners_.begin() + static_cast<std::ptrdiff_t>(std::min(next_, corners_.size())), corners_.end()};
}

void NavMeshAgent::update() {
    if (!(destination == requested_)) setDestination(destination);
    // Cleared before the early returns, so an agent that is stopped or has no path reports no
    // movement.
    velocity_ = {};
    if (!hasPath()) return;
    // The town changed under the plan: plan again from here.
    if (grid().version() != gridVersion_ && !plan()) return;
    if (isStopped || !(speed > 0.0f)) return;
    const float dt = Engine::current().time().deltaTime();
    if (!(dt > 0.0f)) return;

    const Vec3 start = transform().position();
    Vec3 position = start;
    // Travel stops short by stoppingDistance: at speed 3.5 and dt 0.02 the step is 0.07, but with
    // 2.04 left and a stoppingDistance of 2 it is 0.04.
    float budget = std::min(speed * dt, std::max(0.0f, remainingDistance() - stoppingDistance));
    while (budget > 0.0f && next_ < corners_.size()) {
        const Vec3 corner{corners_[next_].x, position.y, corners_[next_].z};
        const float gap = flatDistance(position, corner);
        // Budget left at a corner goes into the next leg: a gap of 0.03 out of 0.07 leaves 0.04.
        // In the other branch gap exceeds a positive budget, so the division never meets zero.
        if (gap <= budget) {
            position = corner;
            budget -= gap;
            ++next_;
        } else {
            position += (corner - position) * (budget / gap);
            budget = 0.0f;
        }
    }
    const Vec3 moved = position - start;
    if (moved.lengthSquared() > 1e-12f) {
        transform().setPosition(position);
        transform().setRotation(Quat::lookRotation(Vec3(moved.x, 0.0f, moved.z).normalized()));
        velocity_ = moved / dt;
    }
    // Dropping the corners makes hasPath() false on arrival; the small slack absorbs rounding in
    // the summed legs.
    if (remainingDistance() <= stoppingDistance + 1e-4f) {
        corners_.clear();
        next_ = 0;
    }
}

void NavMeshAgent::onDisable() { resetPath(); }

PD_REFLECT(NavMeshAgent) {
    r.field("speed", &NavMeshAgent::speed)
        .field("stoppingDistance", &NavMeshAgent::stoppingDistance)
        .field("isStopped", &NavMeshAgent::isStopped)
        .field("radius", &NavMeshAgent::radius)
        .property("remainingDistance", &NavMeshAgent::remainingDistance)
        .property("hasPath", &NavMeshAgent::hasPath);
}

}  // namespace pd
