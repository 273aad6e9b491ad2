#include "engine/navigation/NavigationGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace pd {

namespace {

constexpr float kSqrt2 = 1.41421356f;
// The search's guess of the way left is stretched by a fifth: among streets
// the straight-line guess falls far short of the real way round, and a
// search that trusted it would open half the town before finding a path.
// Paths may come out a fifth longer; pulling the string straightens most.
constexpr float kGreed = 1.2f;

// The eight steps of the search, as (x, z): straight ones first, then the
// diagonals. A layer's move masks and a search record's step number both
// count in this order.
constexpr int kSteps[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
constexpr float kStepCost[8] = {1.0f, 1.0f, 1.0f, 1.0f, kSqrt2, kSqrt2, kSqrt2, kSqrt2};

constexpr float kUnreached = std::numeric_limits<float>::infinity();
constexpr float kClosed = -std::numeric_limits<float>::infinity();

bool finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Projects p onto the line and clamps to the ends. For p = (3, 4), a = (0, 0), b = (2, 0), t is 6
// / 4 = 1.5, clamped to 1, so the distance is measured to b. A segment of no length uses t = 0
// instead of dividing by zero.
float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float lengthSquared = ab.x * ab.x + ab.y * ab.y;
    float t = lengthSquared > 0.0f ? ((p.x - a.x) * ab.x + (p.y - a.y) * ab.y) / lengthSquared : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    return (p - (a + ab * t)).length();
}

// A layer's move masks (see Layer::moves) from its blocked cells, through
// a copy of the open cells with a blocked border a cell wide. Plain locals
// and no branches, so the compiler runs each row many cells at a time.
void fillMoves(const std::uint8_t* blocked, int width, int depth, std::vector<std::uint8_t>& open,
               std::uint8_t* moves) {
    const std::size_t padded = static_cast<std::size_t>(width) + 2;
    open.assign(padded * (static_cast<std::size_t>(depth) + 2), 0);
    for (int z = 0; z < depth; ++z) {
        const std::uint8_t* in = blocked + static_cast<std::size_t>(z) * width;
        std::uint8_t* out = open.data() + (static_cast<std::size_t>(z) + 1) * padded + 1;
        for (int x = 0; x < width; ++x) out[x] = static_cast<std::uint8_t>(in[x] ^ 1u);
    }
    for (int z = 0; z < depth; ++z) {
        const std::uint8_t* here = open.data() + (static_cast<std::size_t>(z) + 1) * padded + 1;
        const std::uint8_t* ahead = here + padded;   // z + 1
        const std::uint8_t* behind = here - padded;  // z - 1
        std::uint8_t* out = moves + static_cast<std::size_t>(z) * width;
        for (int x = 0; x < width; ++x) {
            const std::uint8_t east = here[x + 1], west = here[x - 1], north = ahead[x], south = behind[x];
            const std::uint8_t mask = static_cast<std::uint8_t>(
                east | west << 1 | north << 2 | south << 3 | (ahead[x + 1] & east & north) << 4 |
                (behind[x + 1] & east & south) << 5 | (ahead[x - 1] & west & north) << 6 | (behind[x - 1] & west & south) << 7);
            out[x] = static_cast<std::uint8_t>(mask & (0u - here[x]));
        }
    }
}

// Convex hull, counter-clockwise (monotone chain).
std::vector<Vec2> convexHull(std::vector<Vec2> points) {
    std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.size() < 3) return points;
    std::vector<Vec2> hull(points.size() * 2);
    std::size_t k = 0;
    // Lower chain, left to right: a point that makes no left turn is dropped, and <= 0 also drops
    // points in the middle of a straight edge.
    for (std::size_t i = 0; i < points.size(); ++i) {
        while (k >= 2 && cross2(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // Upper chain, back from the second last point, since the last is already on the hull. The
    // lower bound keeps this pass from popping the finished lower chain.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross2(hull[k - 1] - hull[k - 2], points[i] - hull[k - 2]) <= 0.0f) --k;
        hull[k++] = points[i];
    }
    // The upper chain ends on the starting point again, so the last entry is a duplicate. Points
    // all on one line leave k at 3 and a hull of 2, which distance() treats as a segment.
    hull.resize(k - 1);
    return hull;
}

}  // namespace

// What an obstacle covers on the ground: a circle or a convex polygon.
struct NavigationGrid::Footprint {
    bool circle = false;
    Vec2 center;
    float radius = 0.0f;
    std::vector<Vec2> hull;
    float minX = 0, minZ = 0, maxX = 0, maxZ = 0;

    explicit Footprint(const ColliderShape& shape) {
        if (shape.kind == ShapeKind::Sphere) {
            circle = true;
            center = {shape.center.x, shape.center.z};
            radius = shape.radius;
        } else {
            // The shadow of all eight corners: exact for boxes turned about
            // the vertical, a little generous for tilted ones.
            std::vector<Vec2> corners;
            for (int i = 0; i < 8; ++i) {
                const Vec3 c = shape.center + shape.axes[0] * (i & 1 ? shape.halfExtents.x : -shape.halfExtents.x) +
                               shape.axes[1] * (i & 2 ? shape.halfExtents.y : -shape.halfExtents.y) +
                               shape.axes[2] * (i & 4 ? shape.halfExtents.z : -shape.halfExtents.z);
                corners.push_back({c.x, c.z});
            }
            hull = convexHull(std::move(corners));
        }
        // rasterize() visits only cells near these bounds, so they must enclose the whole
        // footprint, or part of it would stay open.
        minX = shape.bounds.min.x, minZ = shape.bounds.min.z, maxX = shape.bounds.max.x, maxZ = shape.bounds.max.z;
    }

    // Zero inside or on the edge, else the distance to the border. The polygon test relies on the
    // hull running counter-clockwise: a point to the right of even one edge is outside.
    float distance(Vec2 p) const {
        if (circle) return std::max(0.0f, (p - center).length() - radius);
        if (hull.size() == 1) return (p - hull[0]).length();
        if (hull.size() == 2) return distanceToSegment(p, hull[0], hull[1]);
        bool inside = true;
        float nearest = std::numeric_limits<float>::max();
        for (std::size_t i = 0; i < hull.size(); ++i) {
            const Vec2 a = hull[i], b = hull[(i + 1) % hull.size()];
            if (cross2(b - a, p - a) < 0.0f) inside = false;
            nearest = std::min(nearest, distanceToSegment(p, a, b));
        }
        return inside ? 0.0f : nearest;
    }
};

// The solids of one state of the town, kept while a layer built from them
// may still be asked for again.
struct NavigationGrid::ObstacleSet {
    std::uint64_t id = 0;
    std::vector<ColliderShape> shapes;
    std::vector<Footprint> footprints;
    std::uint64_t lastUsed = 0;
};

struct NavigationGrid::Layer {
    // What it was rasterised from: the solids, the area and the radius.
    std::uint64_t obstacleSet = 0;
    float originX = 0, originZ = 0, cellSize = 0;
    int width = 0, depth = 0;
    int key = 0;
    std::uint64_t lastUsed = 0;
    // Connected open ground shares a number, 0 where blocked: two cells with
    // different numbers have no path, known without a search. Two bytes a
    // cell keep a few layers cheap to hold; a town of more than 65,535
    // separate pockets keeps its numbers in `wideRegion` instead.
    std::vector<std::uint16_t> region;
    std::vector<int> wideRegion;
    // The steps out of each open cell onto open ground, one bit a step of
    // kSteps: the area's edge counts as blocked, and a diagonal needs both
    // straight steps beside it open (no squeezing between two blocked
    // cells that touch at a corner). The search reads one byte a cell.
    std::vector<std::uint8_t> moves;

    bool blocked(std::size_t cell) const { return region[cell] == 0; }
    int regionOf(std::size_t cell) const { return wideRegion.empty() ? region[cell] : wideRegion[cell]; }
};

NavigationGrid::NavigationGrid(PhysicsWorld& world) : world_(world) {}
// Defined here, where Layer and Footprint are complete, because the unique_ptr members need the
// full types to delete them.
NavigationGrid::~NavigationGrid() = default;

void NavigationGrid::invalidate() {
    seenWorldVersion_ = std::numeric_limits<std::uint64_t>::max();
    obstacleIds_.clear();
    current_ = nullptr;
    sets_.clear();
    haveArea_ = false;
    lastLayer_ = nullptr;
    layers_.clear();
    ++version_;
}

std::uint64_t NavigationGrid::version() {
    refreshObstacles();
    return version_;
}

void NavigationGrid::refreshObstacles() {
    if (world_.staticSolidVersion() == seenWorldVersion_ && current_) return;
    seenWorldVersion_ = world_.staticSolidVersion();
    std::vector<const void*> ids;
    std::vector<ColliderShape> shapes;
    const float low = groundHeight + stepHeight, high = groundHeight + clearance;
    for (const StaticSolid& solid : world_.staticSolids()) {
        if (solid.shape.bounds.max.y <= low || solid.shape.bounds.min.y >= high) continue;
        // An agent never blocks its own way, whatever it carries.
        if (solid.collider->gameObject().getComponentInParent<NavMeshAgent>()) continue;
        ids.push_back(solid.collider);
        shapes.push_back(solid.shape);
    }
    // The world also counts changes that do not matter here (a pot on a
    // shelf, an agent's own box moving): only a real change counts.
    if (current_ && ids == obstacleIds_ && shapes == current_->shapes) return;
    // No solids at all at first use is no change either.
    if (current_ || !ids.empty()) ++version_;
    obstacleIds_ = std::move(ids);
    haveArea_ = false;
    // The same solids as before (the scene loaded again, a door shut
    // again) bring back the layers already rasterised from them.
    for (auto& set : sets_)
        if (set->shapes == shapes) {
            current_ = set.get();
            current_->lastUsed = ++useClock_;
            return;
        }
    auto set = std::make_unique<ObstacleSet>();
    set->id = ++nextSetId_;
    set->lastUsed = ++useClock_;
    set->footprints.reserve(shapes.size());
    for (const ColliderShape& shape : shapes) set->footprints.emplace_back(shape);
    set->shapes = std::move(shapes);
    current_ = set.get();
    sets_.push_back(std::move(set));
    if (sets_.size() > kKeptObstacleSets) {
        auto oldest = std::min_element(sets_.begin(), sets_.end(), [](const auto& a, const auto& b) {
            return a->lastUsed < b->lastUsed;
        });
        const std::uint64_t gone = (*oldest)->id;
        std::erase_if(layers_, [&](const auto& layer) { return layer->obstacleSet == gone; });
        lastLayer_ = nullptr;
        sets_.erase(oldest);
    }
}

bool NavigationGrid::cover(Vec3 a, Vec3 b) {
    const float slack = margin * 0.5f;
    auto inside = [&](Vec3 p) {
        return p.x >= originX_ + slack && p.z >= originZ_ + slack && p.x <= originX_ + width_ * builtCellSize_ - slack &&
               p.z <= originZ_ + depth_ * builtCellSize_ - slack;
    };
    if (haveArea_ && builtCellSize_ == cellSize && inside(a) && inside(b)) return true;

    float minX = std::min(a.x, b.x), minZ = std::min(a.z, b.z), maxX = std::max(a.x, b.x), maxZ = std::max(a.z, b.z);
    if (asked_) {
        minX = std::min(minX, askedMinX_), minZ = std::min(minZ, askedMinZ_);
        maxX = std::max(maxX, askedMaxX_), maxZ = std::max(maxZ, askedMaxZ_);
    }
    for (const Footprint& f : current_->footprints) {
        minX = std::min(minX, f.minX), minZ = std::min(minZ, f.minZ);
        maxX = std::max(maxX, f.maxX), maxZ = std::max(maxZ, f.maxZ);
    }
    const float size = cellSize > 0.01f ? cellSize : 0.01f;
    const double width = std::ceil((static_cast<double>(maxX) - minX + 2.0 * margin) / size) + 1.0;
    const double depth = std::ceil((static_cast<double>(maxZ) - minZ + 2.0 * margin) / size) + 1.0;
    if (width * depth > static_cast<double>(maxCells)) {
        lastFailure_ = "it lies too far from the rest of the walkable area";
        return false;
    }
    // The last search's cells are numbered for the area about to go.
    for (int c : searchTouched_) searchCost_[static_cast<std::size_t>(c + width_ + 1)] = kUnreached;
    searchTouched_.clear();
    askedMinX_ = minX, askedMinZ_ = minZ, askedMaxX_ = maxX, askedMaxZ_ = maxZ;
    asked_ = true;
    builtCellSize_ = size;
    originX_ = std::floor((minX - margin) / size) * size;
    originZ_ = std::floor((minZ - margin) / size) * size;
    width_ = static_cast<int>(width);
    depth_ = static_cast<int>(depth);
    haveArea_ = true;
    const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(depth_);
    // A row and a cell more at each end: the search reads the records of all
    // eight neighbours of a cell at the area's edge without going outside.
    const std::size_t records = cells + 2 * (static_cast<std::size_t>(width_) + 1);
    if (searchCost_.size() != records) {
        searchCost_.assign(records, kUnreached);
        searchStep_.assign(records, 0);
    }
    return true;
}

const NavigationGrid::Layer& NavigationGrid::layerFor(float radius) {
    const int key = static_cast<int>(std::lround(std::max(radius, 0.0f) * 100.0f));
    if (lastLayer_ && lastLayer_->key == key && lastLayer_->obstacleSet == current_->id && lastLayer_->originX == originX_ &&
        lastLayer_->originZ == originZ_ && lastLayer_->cellSize == builtCellSize_ && lastLayer_->width == width_ &&
        lastLayer_->depth == depth_)
        return *lastLayer_;
    Layer* found = nullptr;
    for (auto& layer : layers_)
        if (layer->key == key && layer->obstacleSet == current_->id && layer->originX == originX_ &&
            layer->originZ == originZ_ && layer->cellSize == builtCellSize_ && layer->width == width_ &&
            layer->depth == depth_)
            found = layer.get();
    if (!found) {
        if (layers_.size() >= kKeptLayers) {
            auto oldest = std::min_element(layers_.begin(), layers_.end(), [](const auto& a, const auto& b) {
                return a->lastUsed < b->lastUsed;
            });
            if (oldest->get() == lastLayer_) lastLayer_ = nullptr;
            layers_.erase(oldest);
        }
        layers_.push_back(std::make_unique<Layer>());
        found = layers_.back().get();
        found->obstacleSet = current_->id;
        found->originX = originX_, found->originZ = originZ_, found->cellSize = builtCellSize_;
        found->width = width_, found->depth = depth_;
        found->key = key;
        rasterize(*found);
        ++rasterizations_;
    }
    found->lastUsed = ++useClock_;
    lastLayer_ = found;
    return *found;
}

void NavigationGrid::rasterize(Layer& layer) {
    const std::size_t cells = static_cast<std::size_t>(width_) * static_cast<std::size_t>(depth_);
    const float size = builtCellSize_;
    std::vector<std::uint8_t>& blocked = blockedScratch_;
    blocked.assign(cells, 0);
    const float grow = static_cast<float>(layer.key) / 100.0f + size * 0.5f * kSqrt2;
    for (const Footprint& f : current_->footprints) {
        const int x0 = std::max(0, static_cast<int>(std::floor((f.minX - grow - originX_) / size)));
        const int z0 = std::max(0, static_cast<int>(std::floor((f.minZ - grow - originZ_) / size)));
        const int x1 = std::min(width_ - 1, static_cast<int>(std::floor((f.maxX + grow - originX_) / size)));
        const int z1 = std::min(depth_ - 1, static_cast<int>(std::floor((f.maxZ + grow - originZ_) / size)));
        // A grown footprint is convex, so each row of cells it covers is
        // one run: find both ends with the exact test and fill between,
        // instead of testing every cell of its bounds.
        auto covers = [&](int x, int z) {
            const Vec2 center{originX_ + (x + 0.5f) * size, originZ_ + (z + 0.5f) * size};
            return f.distance(center) < grow;
        };
        for (int z = z0; z <= z1; ++z) {
            int first = x0;
            while (first <= x1 && !covers(first, z)) ++first;
            if (first > x1) continue;
            int last = x1;
            while (last > first && !covers(last, z)) --last;
            std::uint8_t* row = blocked.data() + static_cast<std::size_t>(z) * width_;
            std::fill(row + first, row + last + 1, std::uint8_t{1});
        }
    }
    layer.moves.resize(cells);
    fillMoves(blocked.data(), width_, depth_, openScratch_, layer.moves.data());
    // Label open regions, four-connected: the search never cuts a corner,
    // so that is exactly what it can reach. Runs of open cells along each
    // row join the runs they touch in the row before (a union-find over
    // runs, not a flood over cells); numbers go to regions in the order of
    // their first cell, row by row.
    std::vector<Run>& runs = runScratch_;
    runs.clear();
    auto rootOf = [&](int r) {
        while (runs[static_cast<std::size_t>(r)].parent != r) {
            Run& run = runs[static_cast<std::size_t>(r)];
            run.parent = runs[static_cast<std::size_t>(run.parent)].parent;
            r = run.parent;
        }
        return r;
    };
    std::size_t previousBegin = 0, previousEnd = 0;
    for (int z = 0; z < depth_; ++z) {
        const std::uint8_t* row = blocked.data() + static_cast<std::size_t>(z) * width_;
        const std::size_t begin = runs.size();
        for (int x = 0; x < width_;) {
            while (x < width_ && row[x]) ++x;
            if (x == width_) break;
            const int first = x;
            while (x < width_ && !row[x]) ++x;
            const int self = static_cast<int>(runs.size());
            runs.push_back({z, first, x - 1, self, 0});
        }
        // Both rows' runs are sorted along x: walk them together.
        std::size_t p = previousBegin;
        for (std::size_t c = begin; c < runs.size(); ++c) {
            while (p < previousEnd && runs[p].x1 < runs[c].x0) ++p;
            for (std::size_t q = p; q < previousEnd && runs[q].x0 <= runs[c].x1; ++q) {
                const int a = rootOf(static_cast<int>(q)), b = rootOf(static_cast<int>(c));
                // The earlier run stays the root, so a region's root is its first run.
                if (a != b) runs[static_cast<std::size_t>(std::max(a, b))].parent = std::min(a, b);
            }
        }
        previousBegin = begin;
        previousEnd = runs.size();
    }
    int next = 0;
    for (std::size_t r = 0; r < runs.size(); ++r) {
        Run& run = runs[r];
        const int root = rootOf(static_cast<int>(r));
        run.label = root == static_cast<int>(r) ? ++next : runs[static_cast<std::size_t>(root)].label;
    }
    // Blocked cells stay 0; the runs paint the rest.
    constexpr int kNarrowLimit = 0xFFFF;
    layer.region.assign(cells, 0);
    layer.wideRegion.clear();
    if (next > kNarrowLimit) layer.wideRegion.assign(cells, 0);
    layer.wideRegion.shrink_to_fit();
    for (const Run& run : runs) {
        const std::size_t at = static_cast<std::size_t>(run.z) * width_;
        std::fill(layer.region.begin() + static_cast<std::ptrdiff_t>(at + run.x0),
                  layer.region.begin() + static_cast<std::ptrdiff_t>(at + run.x1 + 1),
                  static_cast<std::uint16_t>(std::min(run.label, kNarrowLimit)));
        if (!layer.wideRegion.empty())
            std::fill(layer.wideRegion.begin() + static_cast<std::ptrdiff_t>(at + run.x0),
                      layer.wideRegion.begin() + static_cast<std::ptrdiff_t>(at + run.x1 + 1), run.label);
    }
}

// Points outside the area go to the nearest edge cell. Needs a successful cover() first: until
// then width_ is 0 and the clamp has no valid range.
int NavigationGrid::cellOf(Vec3 p) const {
    const int x = std::clamp(static_cast<int>(std::floor((p.x - originX_) / builtCellSize_)), 0, width_ - 1);
    const int z = std::clamp(static_cast<int>(std::floor((p.z - originZ_) / builtCellSize_)), 0, depth_ - 1);
    return z * width_ + x;
}

Vec3 NavigationGrid::centerOf(int cell, float y) const {
    return {originX_ + (cell % width_ + 0.5f) * builtCellSize_, y, originZ_ + (cell / width_ + 0.5f) * builtCellSize_};
}

// Counts cells from the world origin rather than from the area, so a key survives a rebuild at the
// same cell size.
long long NavigationGrid::cellKey(Vec3 p) const {
    const float size = cellSize > 0.01f ? cellSize : 0.01f;
    if (!std::isfinite(p.x) || !std::isfinite(p.z)) return kNoCell;
    const double x = std::clamp(std::floor(static_cast<double>(p.x) / size), -1e9, 1e9);
    const double z = std::clamp(std::floor(static_cast<double>(p.z) / size), -1e9, 1e9);
    // z spans -1e9 to 1e9, less than the factor, so no two cells share a key, and 4e18 still fits.
    // With cells of 0.5, (1.2, -0.3) is x = 2, z = -1 and gives 7999999999.
    return static_cast<long long>(x) * 4000000000LL + static_cast<long long>(z);
}

int NavigationGrid::nearestFree(const Layer& layer, int from, Vec3 near, float reach, int region) const {
    const int span = static_cast<int>(std::ceil(reach / builtCellSize_));
    const int fx = from % width_, fz = from / width_;
    int best = -1;
    float bestDistance = std::numeric_limits<float>::max();
    for (int z = std::max(0, fz - span); z <= std::min(depth_ - 1, fz + span); ++z)
        for (int x = std::max(0, fx - span); x <= std::min(width_ - 1, fx + span); ++x) {
            const int c = z * width_ + x;
            if (layer.blocked(static_cast<std::size_t>(c))) continue;
            if (region && layer.regionOf(static_cast<std::size_t>(c)) != region) continue;
            const Vec3 center = centerOf(c, near.y);
            const float d = Vec2(center.x - near.x, center.z - near.z).length();
            if (d <= reach && d < bestDistance) {
                bestDistance = d;
                best = c;
            }
        }
    return best;
}

bool NavigationGrid::search(const Layer& layer, int startCell, int goalCell, std::vector<int>& cells) {
    const int gx = goalCell % width_, gz = goalCell / width_;
    auto estimate = [&](int x, int z) {
        const int dx = std::abs(x - gx), dz = std::abs(z - gz);
        return static_cast<float>(std::max(dx, dz)) + (kSqrt2 - 1.0f) * static_cast<float>(std::min(dx, dz));
    };
    // Each step as a move in the cell numbering.
    int offset[8];
    for (int i = 0; i < 8; ++i) offset[i] = kSteps[i][1] * width_ + kSteps[i][0];
    float* cost = searchCost_.data() + width_ + 1;
    std::uint8_t* step = searchStep_.data() + width_ + 1;
    // The cells the last search reached are set back first, so a search
    // cut short (out of memory) leaves nothing behind either.
    std::vector<int>& touched = searchTouched_;
    for (int c : touched) cost[c] = kUnreached;
    touched.clear();
    // Equal totals: the one nearer the goal first, which walks open ground
    // in a straight line instead of flooding it; then the lower cell.
    SearchQueue& open = open_;
    touched.push_back(startCell);
    cost[startCell] = 0.0f;
    {
        // No total falls below the start's: each step adds more to the cost
        // than the (stretched) guess can lose by a fifth.
        const float h = estimate(startCell % width_, startCell / width_);
        open.clear(h);
        open.push(h, h, startCell);
    }
    const std::uint8_t* moves = layer.moves.data();
    bool reached = false;
    while (!open.empty()) {
        const int cell = static_cast<int>(open.pop().cell);
        const float here = cost[cell];
        if (here == kClosed) continue;
        cost[cell] = kClosed;
        if (cell == goalCell) {
            reached = true;
            break;
        }
        // First which neighbours this cell reaches more cheaply (closed ones
        // never), all eight without a branch; then those, in step order. A
        // blocked neighbour's cost is read and ignored.
        unsigned better = 0;
        float reach[8];
        for (int i = 0; i < 8; ++i) {
            reach[i] = here + kStepCost[i];
            better |= static_cast<unsigned>(reach[i] < cost[cell + offset[i]]) << i;
        }
        better &= moves[cell];
        if (!better) continue;
        const int dxHere = cell % width_ - gx, dzHere = cell / width_ - gz;
        for (; better; better &= better - 1) {
            const int i = std::countr_zero(better);
            const int n = cell + offset[i];
            const float g = reach[i];
            touched.push_back(n);
            cost[n] = g;
            step[n] = static_cast<std::uint8_t>(i);
            const int dx = std::abs(dxHere + kSteps[i][0]), dz = std::abs(dzHere + kSteps[i][1]);
            const float h =
                (static_cast<float>(std::max(dx, dz)) + (kSqrt2 - 1.0f) * static_cast<float>(std::min(dx, dz))) * kGreed;
            open.push(g + h, h, n);
        }
    }
    if (!reached) return false;
    cells.clear();
    for (int c = goalCell; c != startCell; c -= offset[step[c]]) cells.push_back(c);
    cells.push_back(startCell);
    std::reverse(cells.begin(), cells.end());
    return true;
}

bool NavigationGrid::lineOfSight(const Layer& layer, Vec3 a, Vec3 b) const {
    const float size = builtCellSize_;
    const double ax = (a.x - originX_) / size, az = (a.z - originZ_) / size;
    const double bx = (b.x - originX_) / size, bz = (b.z - originZ_) / size;
    int x = static_cast<int>(std::floor(ax)), z = static_cast<int>(std::floor(az));
    const int endX = static_cast<int>(std::floor(bx)), endZ = static_cast<int>(std::floor(bz));
    const unsigned width = static_cast<unsigned>(width_), depth = static_cast<unsigned>(depth_);
    const std::uint16_t* region = layer.region.data();
    auto blocked = [&](int cx, int cz) {
        return static_cast<unsigned>(cx) >= width || static_cast<unsigned>(cz) >= depth ||
               region[static_cast<std::size_t>(cz) * width + static_cast<unsigned>(cx)] == 0;
    };
    const double dx = bx - ax, dz = bz - az;
    const int stepX = dx > 0 ? 1 : (dx < 0 ? -1 : 0);
    const int stepZ = dz > 0 ? 1 : (dz < 0 ? -1 : 0);
    const double inf = std::numeric_limits<double>::infinity();
    double nextX = stepX ? ((x + (stepX > 0 ? 1 : 0)) - ax) / dx : inf;
    double nextZ = stepZ ? ((z + (stepZ > 0 ? 1 : 0)) - az) / dz : inf;
    const double deltaX = stepX ? 1.0 / std::fabs(dx) : inf;
    const double deltaZ = stepZ ? 1.0 / std::fabs(dz) : inf;
    int guard = std::abs(endX - x) + std::abs(endZ - z) + 2;
    const bool endInside = static_cast<unsigned>(endX) < width && static_cast<unsigned>(endZ) < depth;
    if (!endInside) guard = 0;  // the end cell counts as blocked: false, as the walk would find
    // The walk keeps the cell's number beside its coordinates: inside the
    // area, the same number is the same cell.
    const std::ptrdiff_t rowStep = static_cast<std::ptrdiff_t>(stepZ) * width_;
    const std::ptrdiff_t end = static_cast<std::ptrdiff_t>(endZ) * width_ + endX;
    std::ptrdiff_t at = static_cast<std::ptrdiff_t>(z) * width_ + x;
    while (guard-- > 0) {
        if (static_cast<unsigned>(x) >= width || static_cast<unsigned>(z) >= depth || region[at] == 0) return false;
        if (at == end) return true;
        const double gap = nextX - nextZ;
        if (std::fabs(gap) < 1e-9) {
            // Through a corner: both cells beside it must be open too.
            if (blocked(x + stepX, z) || blocked(x, z + stepZ)) return false;
            x += stepX, z += stepZ;
            at += stepX + rowStep;
            nextX += deltaX, nextZ += deltaZ;
        } else if (nextX < nextZ) {
            x += stepX;
            at += stepX;
            nextX += deltaX;
        } else {
            z += stepZ;
            at += rowStep;
            nextZ += deltaZ;
        }
    }
    return !blocked(endX, endZ);
}

bool NavigationGrid::findPath(Vec3 start, Vec3 goal, float radius, std::vector<Vec3>& corners, bool* goalMoved) {
    corners.clear();
    if (goalMoved) *goalMoved = false;
    lastFailure_ = "no walkable path leads there";
    if (!finite(start) || !finite(goal) || !std::isfinite(radius)) {
        lastFailure_ = "a position is not a number";
        return false;
    }
    refreshObstacles();
    if (!cover(start, goal)) return false;
    const Layer& layer = layerFor(radius);

    int startCell = cellOf(start);
    bool startMoved = false;
    if (layer.blocked(static_cast<std::size_t>(startCell))) {
        // Pressed against a wall: step out to open ground first.
        startCell = nearestFree(layer, startCell, start, snapDistance + radius, 0);
        if (startCell < 0) {
            lastFailure_ = "the agent stands inside an obstacle";
            return false;
        }
        startMoved = true;
    }
    const int region = layer.regionOf(static_cast<std::size_t>(startCell));
    int goalCell = cellOf(goal);
    Vec3 last{goal.x, start.y, goal.z};
    if (layer.blocked(static_cast<std::size_t>(goalCell))) {
        goalCell = nearestFree(layer, goalCell, goal, snapDistance + radius, region);
        if (goalCell < 0) return false;
        last = centerOf(goalCell, start.y);
        if (goalMoved) *goalMoved = true;
    }
    if (layer.regionOf(static_cast<std::size_t>(goalCell)) != region) return false;

    std::vector<int>& cells = pathCells_;
    cells.clear();
    if (startCell == goalCell) {
        cells.push_back(startCell);
    } else if (!search(layer, startCell, goalCell, cells)) {
        return false;
    }
    std::vector<Vec3>& points = pathPoints_;
    points.clear();
    points.push_back(startMoved ? centerOf(startCell, start.y) : Vec3{start.x, start.y, start.z});
    for (std::size_t i = 1; i + 1 < cells.size(); ++i) points.push_back(centerOf(cells[i], start.y));
    points.push_back(last);

    if (startMoved) corners.push_back(points.front());
    pullString(layer, corners);
    return true;
}

// Pull the string: from each corner go on to the next point for as long as
// the point after it is still in sight. A sight line from a corner to a
// cell's centre only crosses cells inside the box spanned by their two
// cells (it walks cell by cell towards the end, and ends well inside the
// end cell, far from a corner where it could step past), so while every
// cell of the box grown over the points tried so far is open, the line is
// clear without walking it. The box grows a row or a column at a time, as
// the path does; once it holds a blocked cell, each line is walked. The
// last point may lie anywhere in its cell and is always walked.
void NavigationGrid::pullString(const Layer& layer, std::vector<Vec3>& corners) const {
    const std::vector<Vec3>& points = pathPoints_;
    const float size = builtCellSize_;
    // The cell lineOfSight starts or ends in, found the same way.
    auto sightCell = [&](Vec3 p, int& x, int& z) {
        x = static_cast<int>(std::floor(static_cast<double>((p.x - originX_) / size)));
        z = static_cast<int>(std::floor(static_cast<double>((p.z - originZ_) / size)));
    };
    const std::uint16_t* region = layer.region.data();
    // Every cell from (x0, z0) to (x1, z1) lies in the area and is open.
    auto openSpan = [&](int x0, int x1, int z0, int z1) {
        if (x0 < 0 || z0 < 0 || x1 >= width_ || z1 >= depth_) return false;
        for (int z = z0; z <= z1; ++z) {
            const std::uint16_t* row = region + static_cast<std::size_t>(z) * width_;
            for (int x = x0; x <= x1; ++x)
                if (row[x] == 0) return false;
        }
        return true;
    };
    const std::size_t lastPoint = points.size() - 1;
    std::size_t anchor = 0;
    while (anchor < lastPoint) {
        int x0, z0;
        sightCell(points[anchor], x0, z0);
        int x1 = x0, z1 = z0;
        bool boxOpen = openSpan(x0, x0, z0, z0);
        auto inSight = [&](std::size_t target) {
            if (target == lastPoint) return lineOfSight(layer, points[anchor], points[target]);
            if (boxOpen) {
                int x, z;
                sightCell(points[target], x, z);
                // New columns over the rows so far, then new rows over all columns.
                if (x < x0) boxOpen = openSpan(x, x0 - 1, z0, z1), x0 = x;
                if (x > x1) boxOpen = boxOpen && openSpan(x1 + 1, x, z0, z1), x1 = x;
                if (z < z0) boxOpen = boxOpen && openSpan(x0, x1, z, z0 - 1), z0 = z;
                if (z > z1) boxOpen = boxOpen && openSpan(x0, x1, z1 + 1, z), z1 = z;
                if (boxOpen) return true;
            }
            return lineOfSight(layer, points[anchor], points[target]);
        };
        std::size_t next = anchor + 1;
        while (next < lastPoint && inSight(next + 1)) ++next;
        corners.push_back(points[next]);
        anchor = next;
    }
}

NavigationGrid::Area NavigationGrid::area() const {
    if (!haveArea_) return {};
    return {originX_, originZ_, builtCellSize_, width_, depth_};
}

bool NavigationGrid::openCell(int x, int z, float radius) {
    refreshObstacles();
    if (!haveArea_ || x < 0 || z < 0 || x >= width_ || z >= depth_ || !std::isfinite(radius)) return false;
    return !layerFor(radius).blocked(static_cast<std::size_t>(z) * width_ + x);
}

bool NavigationGrid::isClearLine(Vec3 a, Vec3 b, float radius) {
    if (!finite(a) || !finite(b) || !std::isfinite(radius)) return false;
    refreshObstacles();
    if (!cover(a, b)) return false;
    return lineOfSight(layerFor(radius), a, b);
}

bool NavigationGrid::isWalkable(Vec3 point, float radius) {
    if (!finite(point)) return false;
    refreshObstacles();
    if (!cover(point, point)) return false;
    const Layer& layer = layerFor(radius);
    return !layer.blocked(static_cast<std::size_t>(cellOf(point)));
}

}  // namespace pd
