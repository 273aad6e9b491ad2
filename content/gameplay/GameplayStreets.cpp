// The streets around the places of the missions: a grid of roads with
// pavements, city blocks between them, the park's trees and benches, the
// market's stalls and the restaurant's sign. Every solid keeps clear of the
// places and of the straight drives between them, so the missions' routes
// and the walking grid stay as they were.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "content/gameplay/GameplayBuilders.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/services/vehicle/CarController.h"

namespace pd::content::gameplay {

namespace {

struct Area {
    float x0, x1, z0, z1;
    bool overlaps(const Area& o) const { return x0 < o.x1 && o.x0 < x1 && z0 < o.z1 && o.z0 < z1; }
    float width() const { return x1 - x0; }
    float depth() const { return z1 - z0; }
};

// The city blocks between the roads: west to east, south to north.
constexpr float kCellXs[4][2] = {{-150, -75}, {-65, -7}, {7, 65}, {75, 150}};
constexpr float kCellZs[5][2] = {{-130, -45}, {-35, 35}, {45, 103}, {117, 175}, {185, 262}};

constexpr float kClearance = 4.0f;
constexpr float kPavement = 3.0f;
// The painted kerb stands this far back from the edge of the cell (and the
// asphalt reaches that far under it), so a car parked at a start or a stop a
// car's half width from the cell's edge stands on the road, not up on the
// kerb. Drawing only: the pavements the cars bump on stay the whole cells.
constexpr float kKerbGutter = 0.4f;
constexpr float kSmallestBuilding = 6.0f;
const Color kAsphalt(0.22f, 0.22f, 0.24f);
const Color kPavementColor(0.72f, 0.7f, 0.66f);

// The places, their doors and the drives between them, with room for the cars.
const Area kKeptClear[] = {
    {-9, 9, -130, 262},       // the main road, both lanes
    {-140, 140, 101, 119},    // the cross road by the station
    {-16, 1, -19, 4},         // home and its front
    {-24, -3, 110, 130},      // the police station
    {-26, 32, 214, 256},      // the market, its stalls and its stop
    {96, 130, 100, 128},      // the crime scene house
    {-130, -96, 100, 136},    // the restaurant and its stop
    {-30, 30, -120, -52},     // the park, where the thief runs
};

bool clearOfRoutes(const Area& a) {
    for (const Area& kept : kKeptClear) {
        const Area grown{kept.x0 - kClearance, kept.x1 + kClearance, kept.z0 - kClearance, kept.z1 + kClearance};
        if (a.overlaps(grown)) return false;
    }
    return true;
}

// Cuts `a` back from every kept area it reaches into, on the side that keeps
// the most of it; false when too little is left for a building.
bool trimmedClear(Area& a) {
    for (const Area& kept : kKeptClear) {
        const Area g{kept.x0 - kClearance, kept.x1 + kClearance, kept.z0 - kClearance, kept.z1 + kClearance};
        if (!a.overlaps(g)) continue;
        const Area cuts[] = {{a.x0, g.x0, a.z0, a.z1}, {g.x1, a.x1, a.z0, a.z1},
                             {a.x0, a.x1, a.z0, g.z0}, {a.x0, a.x1, g.z1, a.z1}};
        const Area* best = nullptr;
        for (const Area& c : cuts)
            if (c.width() > 0 && c.depth() > 0 && (!best || c.width() * c.depth() > best->width() * best->depth())) best = &c;
        if (!best) return false;
        a = *best;
    }
    return a.width() >= kSmallestBuilding && a.depth() >= kSmallestBuilding && clearOfRoutes(a);
}

void paintOnly(GameObject& parent, const std::string& name, Shape shape, Vec3 at, Vec3 size, Color color) {
    GameObject& o = parent.createChild(name);
    o.transform().localPosition = at;
    auto& r = o.addComponent<ShapeRenderer>();
    r.shape = shape;
    r.size = size;
    r.color = color;
}

// The same town every run: a small hash in place of a random generator.
float shuffled(int a, int b, int salt) {
    // Unsigned arithmetic: the products wrap by design.
    std::uint32_t h = static_cast<std::uint32_t>(a) * 73856093u ^ static_cast<std::uint32_t>(b) * 19349663u ^
                      static_cast<std::uint32_t>(salt) * 83492791u;
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    return static_cast<float>(h % 1000u) / 1000.0f;
}

void road(GameObject& parent, const char* name, float x, float z, float width, float depth) {
    paintOnly(parent, name, Shape::Plane, {x, 0.01f, z}, {width + 2 * kKerbGutter, 1, depth + 2 * kKerbGutter}, kAsphalt);
}

void shopFront(GameObject& parent, const Area& b, bool facesWest, int index) {
    const Color awnings[] = {Color(0.8f, 0.2f, 0.2f), Color(0.2f, 0.5f, 0.8f), Color(0.9f, 0.7f, 0.2f),
                             Color(0.3f, 0.6f, 0.3f)};
    const float x = facesWest ? b.x0 - 0.2f : b.x1 + 0.2f;
    const float z = (b.z0 + b.z1) / 2, length = b.depth() - 2;
    const std::string tag = std::to_string(index);
    paintOnly(parent, "ShopWindow" + tag, Shape::Box, {x, 1.6f, z}, {0.3f, 2.4f, length}, Color(0.25f, 0.35f, 0.45f));
    paintOnly(parent, "ShopAwning" + tag, Shape::Box, {facesWest ? x - 0.6f : x + 0.6f, 3.2f, z},
              {1.4f, 0.2f, length}, awnings[index % 4]);
}

// Pavement over the whole cell, buildings on it behind a kerb's width.
void cityCell(GameObject& parent, const Area& cell, int cx, int cz, int& count) {
    paintOnly(parent, "Pavement", Shape::Box, {(cell.x0 + cell.x1) / 2, 0.04f, (cell.z0 + cell.z1) / 2},
              {cell.width() - 2 * kKerbGutter, 0.08f, cell.depth() - 2 * kKerbGutter}, kPavementColor);
    const Color facades[] = {Color(0.75f, 0.68f, 0.58f), Color(0.62f, 0.42f, 0.36f), Color(0.55f, 0.6f, 0.66f),
                             Color(0.85f, 0.82f, 0.72f), Color(0.5f, 0.52f, 0.48f), Color(0.7f, 0.55f, 0.4f),
                             Color(0.6f, 0.66f, 0.58f), Color(0.8f, 0.74f, 0.8f)};
    const Area lot{cell.x0 + kPavement, cell.x1 - kPavement, cell.z0 + kPavement, cell.z1 - kPavement};
    const int columns = std::max(1, static_cast<int>(lot.width() / 28.0f + 0.5f));
    const int rows = std::max(1, static_cast<int>(lot.depth() / 26.0f + 0.5f));
    const float gap = 3.0f;
    const float w = (lot.width() - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
    const float d = (lot.depth() - gap * static_cast<float>(rows - 1)) / static_cast<float>(rows);
    for (int i = 0; i < columns; ++i)
        for (int j = 0; j < rows; ++j) {
            const float x0 = lot.x0 + static_cast<float>(i) * (w + gap), z0 = lot.z0 + static_cast<float>(j) * (d + gap);
            Area b{x0, x0 + w, z0, z0 + d};
            if (!trimmedClear(b)) continue;
            const int gx = cx * 10 + i, gz = cz * 10 + j;
            const float height = 6.0f + 20.0f * shuffled(gx, gz, 1) * shuffled(gx, gz, 2) + 4.0f * shuffled(gx, gz, 3);
            const Color c = facades[static_cast<int>(shuffled(gx, gz, 4) * 8) % 8];
            block(parent, ("Building" + std::to_string(count)).c_str(), (b.x0 + b.x1) / 2, (b.z0 + b.z1) / 2,
                  b.width(), b.depth(), height, c.r, c.g, c.b);
            // Ground-floor shops on the side that faces a north-south road.
            const bool onWestKerb = i == 0 && b.x0 <= lot.x0 + 0.01f, onEastKerb = i == columns - 1 && b.x1 >= lot.x1 - 0.01f;
            if ((onWestKerb || onEastKerb) && shuffled(gx, gz, 5) < 0.6f) shopFront(parent, b, onWestKerb, count);
            ++count;
        }
}

void tree(GameObject& park, float x, float z) {
    GameObject& trunk = block(park, "Tree", x, z, 0.5f, 0.5f, 2.2f, 0.4f, 0.28f, 0.15f);
    paintOnly(trunk, "Crown", Shape::Sphere, {0, 3.2f, 0}, {3, 3, 3}, Color(0.15f, 0.45f, 0.2f));
}

void bench(GameObject& park, float x, float z) {
    GameObject& seat = block(park, "Bench", x, z, 0.6f, 2.0f, 0.5f, 0.45f, 0.3f, 0.2f);
    paintOnly(seat, "Back", Shape::Box, {x > 0 ? 0.3f : -0.3f, 0.8f, 0}, {0.1f, 0.6f, 2.0f}, Color(0.45f, 0.3f, 0.2f));
}

void stall(GameObject& market, float x, float z, Color cloth) {
    GameObject& counter = block(market, "Stall", x, z, 3, 1.5f, 1.0f, 0.55f, 0.4f, 0.25f);
    paintOnly(counter, "Canopy", Shape::Box, {0, 2.4f, 0}, {3.4f, 0.15f, 2.2f}, cloth);
}

// Cars parked along the kerbs of the side streets: solid, and kept off every
// place, stop and drive of the missions like the buildings. The same cars
// every run.
void parkedCars(GameObject& streets) {
    const Color paints[] = {Color(0.75f, 0.15f, 0.15f), Color(0.9f, 0.9f, 0.88f), Color(0.2f, 0.35f, 0.6f),
                            Color(0.25f, 0.25f, 0.27f), Color(0.85f, 0.7f, 0.2f), Color(0.35f, 0.55f, 0.4f)};
    struct Kerb { float from, to, at; bool eastWest; };
    // Each side of the side streets and avenues, a car's half width in from the kerb.
    const Kerb kerbs[] = {{-145, 145, 36.2f, true},   {-145, 145, 43.8f, true},   {-145, 145, 176.2f, true},
                          {-145, 145, 183.8f, true},  {-125, 255, -66.2f, false}, {-125, 255, 66.2f, false}};
    for (const Kerb& kerb : kerbs)
        for (float along = kerb.from; along <= kerb.to; along += 11.0f) {
            const int slot = static_cast<int>(along), side = static_cast<int>(kerb.at);
            if (shuffled(slot, side, 7) > 0.3f) continue;
            const float x = kerb.eastWest ? along : kerb.at, z = kerb.eastWest ? kerb.at : along;
            const float halfX = kerb.eastWest ? 2.2f : 1.0f, halfZ = kerb.eastWest ? 1.0f : 2.2f;
            if (!clearOfRoutes({x - halfX, x + halfX, z - halfZ, z + halfZ})) continue;
            // Not on a crossing: clear of every road that meets this one.
            const std::vector<float> crossings = kerb.eastWest ? std::vector<float>{-70, 70} : std::vector<float>{-40, 40, 110, 180};
            if (std::any_of(crossings.begin(), crossings.end(), [&](float c) { return std::fabs(along - c) < 10.0f; })) continue;
            const Color c = paints[static_cast<int>(shuffled(slot, side, 8) * 6) % 6];
            GameObject& car = block(streets, "ParkedCar", x, z, 2.0f, 4.4f, 1.5f, c.r, c.g, c.b);
            car.transform().localRotation = Quat::euler(0, (kerb.eastWest ? 90.0f : 0.0f) + (shuffled(slot, side, 9) < 0.5f ? 180.0f : 0.0f), 0);
        }
}

// Where the playable town ends: a wall no car or walker passes. Only the
// collider lives in the scene; the window draws the fence along it.
void townEdge(GameObject& parent, const char* name, float x, float z, float width, float depth) {
    GameObject& o = parent.createChild(name);
    o.transform().localPosition = Vec3(x, 0, z);
    auto& box = o.addComponent<BoxCollider>();
    box.size = Vec3(width, 3, depth);
    box.center = Vec3(0, 1.5f, 0);
}

}  // namespace

void addPavementsAsKerbs(CarController& car) {
    for (const auto& x : kCellXs)
        for (const auto& z : kCellZs) car.kerbAreas.push_back({x[0], x[1], z[0], z[1]});
}

void buildStreets(GameObject& env) {
    GameObject& streets = env.createChild("Streets");
    // North-south roads; the main road south of home runs beside it, not through it.
    road(streets, "MainRoad", 0, 134, 14, 256);
    road(streets, "MainRoadSouth", 6, -27, 14, 66);
    road(streets, "WestAvenue", -70, 66, 10, 392);
    road(streets, "EastAvenue", 70, 66, 10, 392);
    // East-west roads; the cross road by the station is the widest.
    road(streets, "CrossRoad", 0, 110, 300, 14);
    road(streets, "SouthStreet", 0, -40, 300, 10);
    road(streets, "MiddleStreet", 0, 40, 300, 10);
    road(streets, "NorthStreet", 0, 180, 300, 10);
    townEdge(streets, "TownEdgeNorth", 0, 264, 306, 1);
    townEdge(streets, "TownEdgeSouth", 0, -132, 306, 1);
    townEdge(streets, "TownEdgeEast", 152, 66, 1, 398);
    townEdge(streets, "TownEdgeWest", -152, 66, 1, 398);
    parkedCars(streets);

    GameObject& blocks = env.createChild("CityBlocks");
    int count = 0;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 5; ++j) cityCell(blocks, {kCellXs[i][0], kCellXs[i][1], kCellZs[j][0], kCellZs[j][1]}, i, j, count);

    // The park south of home: trees round the edge, benches beside the paths.
    GameObject& park = env.createChild("Park");
    paintOnly(park, "Lawn", Shape::Plane, {0, 0.1f, -90}, {60, 1, 60}, Color(0.25f, 0.6f, 0.25f));
    for (float z = -64; z >= -118; z -= 9) {
        tree(park, -26, z);
        tree(park, 26, z);
    }
    for (float x = -17; x <= 17; x += 8.5f) tree(park, x, -116);
    for (float z : {-68.0f, -80.0f, -92.0f}) {
        bench(park, -21, z);
        bench(park, 21, z);
    }

    // Stalls either side of the market hall, off the road.
    GameObject& market = env.createChild("MarketStalls");
    const Color cloths[] = {Color(0.9f, 0.3f, 0.3f), Color(0.95f, 0.85f, 0.3f), Color(0.3f, 0.55f, 0.9f)};
    for (int k = 0; k < 3; ++k) {
        stall(market, 16.0f + 6.0f * static_cast<float>(k), 252, cloths[k]);
        stall(market, -22.0f, 224.0f + 6.0f * static_cast<float>(k), cloths[(k + 1) % 3]);
    }
}

}  // namespace pd::content::gameplay
