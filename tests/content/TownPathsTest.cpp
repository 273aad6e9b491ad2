// Paths through the real town come out exactly as a plain planner finds
// them: the same weighted search over the same cells with the same order of
// ties (a standard priority queue), then the same string pulling with a
// sight test from scratch for every point. The grid's own planner is built
// for speed; its corners, snapped goals and failures must still match these
// bit for bit, since the autopilot and the scenarios depend on the exact way.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <limits>
#include <queue>
#include <random>
#include <string>
#include <vector>

#include "app/common/GameSession.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavigationGrid.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/SceneManager.h"
#include "engine/store/ProgressStore.h"

namespace pd {
namespace {

// Cost of a diagonal step when a straight one costs 1.
constexpr float kSqrt2 = 1.41421356f;
// Weight on the estimated distance left. Above 1 it pulls the search towards the goal, and the way
// found may be somewhat longer than the shortest, so another value can change the corners.
constexpr float kGreed = 1.2f;

// One agent radius over one snapshot of the grid's cells.
class PlainPlanner {
public:
    // Area and cells are copied here, so the planner is out of date once the grid's own change.
    // The snap distance grows with the radius of the agent.
    PlainPlanner(NavigationGrid& grid, float radius) : area_(grid.area()), snap_(grid.snapDistance + radius) {
        const std::size_t cells = static_cast<std::size_t>(area_.width) * static_cast<std::size_t>(area_.depth);
        open_.resize(cells);
        for (int z = 0; z < area_.depth; ++z)
            for (int x = 0; x < area_.width; ++x) open_[index(x, z)] = grid.openCell(x, z, radius);
        // Must come after the cells are filled in, since regions are built from them.
        labelRegions();
    }

    const NavigationGrid::Area& area() const { return area_; }

    // Snaps blocked ends to free cells, searches from cell to cell, then drops the points that can
    // be skipped in a straight line. `corners` is cleared first, so a failure leaves it empty.
    bool findPath(Vec3 start, Vec3 goal, std::vector<Vec3>& corners, bool& goalMoved) const {
        corners.clear();
        goalMoved = false;
        int startCell = cellOf(start);
        bool startMoved = false;
        if (!open_[static_cast<std::size_t>(startCell)]) {
            // Region 0 means that any open cell will do, because the start is what decides the
            // region.
            startCell = nearestFree(startCell, start, 0);
            if (startCell < 0) return false;
            startMoved = true;
        }
        const int region = region_[static_cast<std::size_t>(startCell)];
        int goalCell = cellOf(goal);
        // Corners keep the height of the start: from y 0.25 to a goal at y 0.75, the last corner
        // is at 0.25.
        Vec3 last{goal.x, start.y, goal.z};
        if (!open_[static_cast<std::size_t>(goalCell)]) {
            // Only cells of the start's region count, so a nearer cell that cannot be reached is
            // passed over.
            goalCell = nearestFree(goalCell, goal, region);
            if (goalCell < 0) return false;
            last = centerOf(goalCell, start.y);
            goalMoved = true;
        }
        // An open goal in another region fails here, without a search and without being snapped.
        if (region_[static_cast<std::size_t>(goalCell)] != region) return false;
        std::vector<int> cells{startCell};
        if (startCell != goalCell && !search(startCell, goalCell, cells)) return false;

        std::vector<Vec3> points;
        points.push_back(startMoved ? centerOf(startCell, start.y) : start);
        // The first and last cells are left out, because the points around this loop stand for
        // them. A path of one or two cells adds nothing here.
        for (std::size_t i = 1; i + 1 < cells.size(); ++i) points.push_back(centerOf(cells[i], start.y));
        points.push_back(last);
        // The start itself is not a corner unless it was moved, when the walker first has to reach
        // the free cell.
        if (startMoved) corners.push_back(points.front());
        std::size_t anchor = 0;
        while (anchor + 1 < points.size()) {
            // The next point is accepted without a sight test, so each round moves on. Sight then
            // extends it until the first miss: with points 0 to 4 and sight from 0 to 2 and 3 but
            // not to 4, the corners are 3 and then 4.
            std::size_t next = anchor + 1;
            while (next + 1 < points.size() && lineOfSight(points[anchor], points[next + 1])) ++next;
            corners.push_back(points[next]);
            anchor = next;
        }
        return true;
    }

private:
    std::size_t index(int x, int z) const { return static_cast<std::size_t>(z) * area_.width + x; }
    // Outside the area counts as blocked. The bounds come first, so a negative coordinate never
    // becomes an index.
    bool blocked(int x, int z) const {
        return x < 0 || z < 0 || x >= area_.width || z >= area_.depth || !open_[index(x, z)];
    }

    // Four-connected open ground, numbered from 1 (0 where blocked).
    void labelRegions() {
        region_.assign(open_.size(), 0);
        int next = 0;
        std::deque<int> frontier;
        for (std::size_t seed = 0; seed < open_.size(); ++seed) {
            if (!open_[seed] || region_[seed]) continue;
            // Labelled when queued rather than when taken out, so no cell enters the queue twice.
            region_[seed] = ++next;
            frontier.push_back(static_cast<int>(seed));
            while (!frontier.empty()) {
                const int c = frontier.front();
                frontier.pop_front();
                const int x = c % area_.width, z = c / area_.width;
                // Four directions are enough although the search also moves diagonally: a diagonal
                // step needs both cells beside it open, so it never leads to a cell that straight
                // steps could not reach.
                const int around[4][2] = {{x + 1, z}, {x - 1, z}, {x, z + 1}, {x, z - 1}};
                for (const auto& [nx, nz] : around) {
                    if (blocked(nx, nz) || region_[index(nx, nz)]) continue;
                    region_[index(nx, nz)] = next;
                    frontier.push_back(static_cast<int>(index(nx, nz)));
                }
            }
        }
    }

    int cellOf(Vec3 p) const {
        // floor() rounds down for negative values too, where a plain cast would round towards
        // zero. A point outside the area is clamped to the nearest border cell.
        const int x = std::clamp(static_cast<int>(std::floor((p.x - area_.originX) / area_.cellSize)), 0, area_.width - 1);
        const int z = std::clamp(static_cast<int>(std::floor((p.z - area_.originZ) / area_.cellSize)), 0, area_.depth - 1);
        return z * area_.width + x;
    }
    // Undoes the row-by-row numbering: with a width of 100, cell 203 is x 3, z 2, and its centre
    // lies 3.5 and 2.5 cells from the origin.
    Vec3 centerOf(int cell, float y) const {
        return {area_.originX + (cell % area_.width + 0.5f) * area_.cellSize, y,
                area_.originZ + (cell / area_.width + 0.5f) * area_.cellSize};
    }

    int nearestFree(int from, Vec3 near, int region) const {
        // Rounded up so that the square covers the whole snap circle: a reach of 2.3 with cells of
        // 0.5 gives 4.6, so 5 cells each way. The distance test below trims the corners.
        const int span = static_cast<int>(std::ceil(snap_ / area_.cellSize));
        const int fx = from % area_.width, fz = from / area_.width;
        int best = -1;
        float bestDistance = std::numeric_limits<float>::max();
        for (int z = std::max(0, fz - span); z <= std::min(area_.depth - 1, fz + span); ++z)
            for (int x = std::max(0, fx - span); x <= std::min(area_.width - 1, fx + span); ++x) {
                const int c = z * area_.width + x;
                if (!open_[static_cast<std::size_t>(c)]) continue;
                if (region && region_[static_cast<std::size_t>(c)] != region) continue;
                const Vec3 center = centerOf(c, near.y);
                // Measured from the point asked for, not from the centre of its cell, so two
                // points in one cell can snap to different places.
                const float d = Vec2(center.x - near.x, center.z - near.z).length();
                // The strict comparison keeps the first of equally near cells, which is the one
                // with the lower z, then the lower x. If none is in reach, the result stays -1.
                if (d <= snap_ && d < bestDistance) {
                    bestDistance = d;
                    best = c;
                }
            }
        return best;
    }

    // A queue entry: `total` is the cost so far plus the estimate, and `estimate` is kept apart to
    // settle ties.
    struct Open {
        float total, estimate;
        int cell;
    };
    struct Worse {
        // The standard queue puts the greatest entry on top, so "greater" here means worse. The
        // lowest total comes out first, then the lowest estimate, then the lowest cell: total 10
        // with estimate 4 beats total 10 with estimate 5. With ties settled down to the cell, the
        // order does not depend on how the heap is arranged.
        bool operator()(const Open& a, const Open& b) const {
            if (a.total != b.total) return a.total > b.total;
            if (a.estimate != b.estimate) return a.estimate > b.estimate;
            return a.cell > b.cell;
        }
    };

    bool search(int startCell, int goalCell, std::vector<int>& cells) const {
        const int gx = goalCell % area_.width, gz = goalCell / area_.width;
        auto estimate = [&](int x, int z) {
            // The distance on an empty grid, with diagonals for the shorter side: 5 across and 2
            // along gives 5 + 0.414 * 2, about 5.83.
            const int dx = std::abs(x - gx), dz = std::abs(z - gz);
            return static_cast<float>(std::max(dx, dz)) + (kSqrt2 - 1.0f) * static_cast<float>(std::min(dx, dz));
        };
        std::vector<float> cost(open_.size(), std::numeric_limits<float>::infinity());
        std::vector<int> cameFrom(open_.size(), -1);
        std::vector<bool> closed(open_.size(), false);
        std::priority_queue<Open, std::vector<Open>, Worse> open;
        cost[static_cast<std::size_t>(startCell)] = 0.0f;
        // Not weighted like the later estimates, which changes nothing, since this entry is alone
        // in the queue.
        const float h0 = estimate(startCell % area_.width, startCell / area_.width);
        open.push({h0, h0, startCell});
        const int steps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
        while (!open.empty()) {
            const Open top = open.top();
            open.pop();
            // A cell is queued again when a cheaper way to it turns up, and the older entry stays
            // behind. This skips such leftovers.
            if (closed[static_cast<std::size_t>(top.cell)]) continue;
            closed[static_cast<std::size_t>(top.cell)] = true;
            // The goal counts when it leaves the queue, not when it is first seen, so a cheaper
            // way to it can still replace the first.
            if (top.cell == goalCell) {
                cells.clear();
                for (int c = goalCell; c != -1; c = cameFrom[static_cast<std::size_t>(c)]) cells.insert(cells.begin(), c);
                return true;
            }
            const int x = top.cell % area_.width, z = top.cell / area_.width;
            for (const auto& [sx, sz] : steps) {
                const int nx = x + sx, nz = z + sz;
                if (blocked(nx, nz)) continue;
                // Diagonal steps never squeeze past a blocked corner.
                if (sx && sz && (blocked(x + sx, z) || blocked(x, z + sz))) continue;
                const std::size_t n = index(nx, nz);
                // A closed cell is never opened again, even if a cheaper way appears later, which
                // the weighted estimate makes possible. Reopening cells could change the path.
                if (closed[n]) continue;
                const float g = cost[static_cast<std::size_t>(top.cell)] + (sx && sz ? kSqrt2 : 1.0f);
                // On equal cost the earlier parent stays, which decides between ways of the same
                // length.
                if (g >= cost[n]) continue;
                cost[n] = g;
                cameFrom[n] = top.cell;
                const float h = estimate(nx, nz) * kGreed;
                open.push({g + h, h, static_cast<int>(n)});
            }
        }
        return false;
    }

    // Walks through the cells the segment crosses, in order, and fails on the first blocked one.
    // Coordinates are in cells and in double precision.
    bool lineOfSight(Vec3 a, Vec3 b) const {
        const float size = area_.cellSize;
        const double ax = (a.x - area_.originX) / size, az = (a.z - area_.originZ) / size;
        const double bx = (b.x - area_.originX) / size, bz = (b.z - area_.originZ) / size;
        int x = static_cast<int>(std::floor(ax)), z = static_cast<int>(std::floor(az));
        const int endX = static_cast<int>(std::floor(bx)), endZ = static_cast<int>(std::floor(bz));
        const double dx = bx - ax, dz = bz - az;
        const int stepX = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
        const int stepZ = dz > 0 ? 1 : (dz < 0 ? -1 : 0);
        const double inf = std::numeric_limits<double>::infinity();
        // The fraction of the segment at which it meets the next cell border in x. From 0.5 with a
        // dx of 2 that is 0.25, and the step of 0.5 puts the following border at 0.75. An axis
        // without movement gets infinity, so it is never chosen.
        double nextX = stepX ? ((x + (stepX > 0 ? 1 : 0)) - ax) / dx : inf;
        double nextZ = stepZ ? ((z + (stepZ > 0 ? 1 : 0)) - az) / dz : inf;
        const double deltaX = stepX ? 1.0 / std::fabs(dx) : inf;
        const double deltaZ = stepZ ? 1.0 / std::fabs(dz) : inf;
        // The borders to cross plus a small margin. It ends the walk even if rounding carries it
        // past the end cell.
        for (int guard = std::abs(endX - x) + std::abs(endZ - z) + 2; guard > 0; --guard) {
            if (blocked(x, z)) return false;
            if (x == endX && z == endZ) return true;
            // The line passes through a corner where four cells meet. Both side cells must be
            // open, the same rule that the search applies to diagonal steps.
            if (std::fabs(nextX - nextZ) < 1e-9) {
                if (blocked(x + stepX, z) || blocked(x, z + stepZ)) return false;
                x += stepX, z += stepZ;
                nextX += deltaX, nextZ += deltaZ;
            } else if (nextX < nextZ) {
                x += stepX;
                nextX += deltaX;
            } else {
                z += stepZ;
                nextZ += deltaZ;
            }
        }
        return !blocked(endX, endZ);
    }

    NavigationGrid::Area area_;
    float snap_;
    std::vector<bool> open_;
    std::vector<int> region_;
};

// Exact comparison, as any difference would shift the cell numbers or their centres.
bool sameArea(const NavigationGrid::Area& a, const NavigationGrid::Area& b) {
    return a.originX == b.originX && a.originZ == b.originZ && a.cellSize == b.cellSize && a.width == b.width &&
           a.depth == b.depth;
}

TEST(TownPaths, MatchAPlainPlannerCornerForCorner) {
    Log::setEcho(false);
    SessionOptions options;
    options.dataFolder = ::testing::TempDir() + "policeday-town-paths-" + std::to_string(getpid());
    std::filesystem::remove_all(options.dataFolder);
    options.dataRoot = POLICEDAY_SOURCE_DIR "/data";
    options.freshData = true;
    GameSession session(options);
    session.launch();
    session.engine().store().setString("Mode", "Winter");
    session.engine().store().setInt("CurentLevel", 2);
    session.engine().scenes().loadScene("GamePlayMain");
    session.runFrames(2);
    NavigationGrid& grid = session.engine().physics().navigation();

    // Walkers, navigation agents and cars; from a step away to across the town.
    const float radii[] = {0.4f, 0.5f, 1.3f};
    const struct {
        float near, far;
    } bands[] = {{0.0f, 3.0f}, {3.0f, 30.0f}, {30.0f, 90.0f}, {90.0f, 220.0f}};
    // A fixed seed, so repeated runs of the same build ask the same queries and a failure can be
    // repeated.
    std::mt19937 random(2024);
    std::uniform_real_distribution<float> across(-160.0f, 160.0f), angle(0.0f, 6.2831853f);
    int found = 0, failed = 0, snapped = 0, startsInside = 0;
    std::vector<Vec3> corners, expected;
    for (float radius : radii) {
        std::vector<Vec3> scratch;
        grid.findPath({0, 0, 0}, {1, 0, 1}, radius, scratch);  // the area, before the snapshot
        auto plain = std::make_unique<PlainPlanner>(grid, radius);
        for (const auto& band : bands) {
            std::uniform_real_distribution<float> reach(band.near, band.far);
            // With 3 radii and 4 distance bands this makes 480 queries in all.
            for (int i = 0; i < 40; ++i) {
                Vec3 start, goal;
                do {  // both within the town, so the area stays as it is
                    start = {across(random), 0.25f, across(random)};
                    const float turn = angle(random), length = reach(random);
                    goal = start + Vec3{std::cos(turn) * length, 0.5f, std::sin(turn) * length};
                } while (std::fabs(goal.x) > 160.0f || std::fabs(goal.z) > 160.0f);
                bool moved = false;
                const bool ok = grid.findPath(start, goal, radius, corners, &moved);
                // If the query made the grid change its area, the snapshot is taken again before
                // the comparison, so both planners work on the same cells.
                if (!sameArea(grid.area(), plain->area())) plain = std::make_unique<PlainPlanner>(grid, radius);
                bool expectedMoved = false;
                const bool expectedOk = plain->findPath(start, goal, expected, expectedMoved);
                // Stops the test at the first disagreement on whether a path exists, since
                // comparing corners would then say little.
                ASSERT_EQ(ok, expectedOk) << "radius " << radius << " from " << start.x << ", " << start.z << " to "
                                          << goal.x << ", " << goal.z;
                EXPECT_EQ(corners, expected) << "radius " << radius << " from " << start.x << ", " << start.z << " to "
                                             << goal.x << ", " << goal.z;
                if (ok) {
                    EXPECT_EQ(moved, expectedMoved);
                }
                found += ok;
                failed += !ok;
                snapped += ok && moved;
                // Counts paths whose start was not walkable, so that both planners had to move it
                // to a free cell first.
                startsInside += ok && !grid.isWalkable(start, radius);
            }
        }
    }
    // The queries reached every kind of answer.
    EXPECT_GT(found, 100);
    // These lower limits guard the test itself: without them, a change to the town could leave
    // failures or snapped goals out of the queries and the test would still pass.
    EXPECT_GT(failed, 20);
    EXPECT_GT(snapped, 5);
    EXPECT_GT(startsInside, 5);
    session.shutdown();
}

}  // namespace
}  // namespace pd
