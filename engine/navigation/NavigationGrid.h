#pragma once
// Walkable ground for navigation agents: an occupancy grid over the ground
// plane, made from the solid colliders that have no body (the town stands
// still; cars and people do not block a plan). Obstacles are grown by the
// agent's radius plus half a cell's diagonal, so an agent whose centre stays
// in free cells never touches a solid. One layer per agent radius, each
// built on first use for the solids of the moment; the last few are kept, so
// the same solids again (the scene reloaded, a door shut again) reuse theirs.
// A solid blocks when it reaches into the band between stepHeight and
// clearance above groundHeight: the ground slab under the town and signs
// overhead do not.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vec.h"
#include "engine/navigation/SearchQueue.h"
#include "engine/physics/ColliderShape.h"

namespace pd {

class PhysicsWorld;

class NavigationGrid {
public:
    static constexpr long long kNoCell = std::numeric_limits<long long>::min();

    explicit NavigationGrid(PhysicsWorld& world);
    ~NavigationGrid();

    // Read at the next rebuild; call invalidate() after changing them.
    float cellSize = 0.5f;
    float groundHeight = 0.0f;
    float stepHeight = 0.4f;
    float clearance = 1.8f;
    // Free ground kept around the town and around any point asked about.
    float margin = 6.0f;
    // How far a start or goal inside an obstacle is moved to open ground.
    float snapDistance = 1.5f;
    // A bigger area is refused: memory and search time stay bounded.
    std::size_t maxCells = std::size_t{1} << 21;

    // Corners of a smoothed path from `start` to `goal` for an agent of
    // `radius`, not counting the start; the last corner is the goal, or the
    // nearest open point to it when the goal lies in an obstacle
    // (`goalMoved` then says so). False, with no corners, when the goal
    // cannot be reached.
    bool findPath(Vec3 start, Vec3 goal, float radius, std::vector<Vec3>& corners, bool* goalMoved = nullptr);
    bool isWalkable(Vec3 point, float radius);
    // An agent of `radius` can walk straight from `a` to `b`.
    bool isClearLine(Vec3 a, Vec3 b, float radius);
    // Why the last findPath failed, for the log.
    const std::string& lastFailure() const { return lastFailure_; }
    // Changes when the obstacles change, so a path planned before is stale.
    std::uint64_t version();
    void invalidate();
    // The same number for two points in the same cell.
    long long cellKey(Vec3 point) const;
    // Layers rasterised so far (those found in the cache are not counted).
    std::size_t rasterizations() const { return rasterizations_; }

    // The cells covered since the last query, for checking a plan cell by
    // cell: cell (x, z) spans from (originX + x * cellSize, originZ + z *
    // cellSize), one cellSize each way. All zero before the first query.
    struct Area {
        float originX = 0, originZ = 0, cellSize = 0;
        int width = 0, depth = 0;
    };
    Area area() const;
    // Whether an agent of `radius` may stand in a cell of that area (false
    // outside it).
    bool openCell(int x, int z, float radius);

private:
    struct Layer;
    struct Footprint;
    struct ObstacleSet;
    // Enough for the town's states in a day and a few agent sizes each.
    static constexpr std::size_t kKeptObstacleSets = 4;
    static constexpr std::size_t kKeptLayers = 8;

    void refreshObstacles();
    bool cover(Vec3 a, Vec3 b);
    const Layer& layerFor(float radius);
    void rasterize(Layer& layer);
    int cellOf(Vec3 point) const;
    Vec3 centerOf(int cell, float y) const;
    int nearestFree(const Layer& layer, int from, Vec3 near, float reach, int region) const;
    bool search(const Layer& layer, int startCell, int goalCell, std::vector<int>& cells);
    bool lineOfSight(const Layer& layer, Vec3 a, Vec3 b) const;
    void pullString(const Layer& layer, std::vector<Vec3>& corners) const;

    PhysicsWorld& world_;
    std::uint64_t seenWorldVersion_ = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t version_ = 0;
    std::vector<const void*> obstacleIds_;
    std::vector<std::unique_ptr<ObstacleSet>> sets_;
    ObstacleSet* current_ = nullptr;
    std::uint64_t nextSetId_ = 0;
    // Area covered: cells from (originX, originZ), width by depth.
    bool haveArea_ = false;
    bool areaTooLarge_ = false;
    float originX_ = 0, originZ_ = 0;
    int width_ = 0, depth_ = 0;
    float builtCellSize_ = 0.5f;
    float askedMinX_ = 0, askedMinZ_ = 0, askedMaxX_ = 0, askedMaxZ_ = 0;
    bool asked_ = false;
    std::vector<std::unique_ptr<Layer>> layers_;
    Layer* lastLayer_ = nullptr;
    std::uint64_t useClock_ = 0;
    std::size_t rasterizations_ = 0;
    // Search scratch, sized to the area and reused. The cost of reaching
    // each cell so far, infinite where the search has not been, minus
    // infinite once the cell is closed: one comparison tells whether a step
    // leads somewhere cheaper. The step that reached each cell leads back to
    // the cell before. The cells a search set are set back to infinite
    // by the next one, instead of clearing the whole area.
    std::vector<float> searchCost_;
    std::vector<std::uint8_t> searchStep_;
    std::vector<int> searchTouched_;
    // Kept between queries, so a query in the steady state allocates nothing.
    SearchQueue open_;
    std::vector<int> pathCells_;
    std::vector<Vec3> pathPoints_;
    // Rasterising scratch, shared by every layer.
    std::vector<std::uint8_t> blockedScratch_;
    std::vector<std::uint8_t> openScratch_;  // with a blocked border a cell wide
    struct Run {
        int z, x0, x1;
        int parent;  // union-find over runs
        int label;
    };
    std::vector<Run> runScratch_;
    std::string lastFailure_;
};

}  // namespace pd
