// No two differently coloured flat faces of a model lie in one plane facing
// the same way: the depth buffer cannot tell them apart, and the two
// colours flicker through each other (a badge sunk into a shirt, brows level
// with the face). Checked on the people of every role, in every hat, on the
// police car and on the things the missions are played among.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "app/game/art/CarModel.h"
#include "app/game/art/CharacterClips.h"
#include "app/game/art/CharacterRoles.h"
#include "app/game/art/PropModels.h"

namespace pd {
namespace {

using art::Part;

struct Face {
    Vec3 centre, normal, u, v;  // u and v: half the face's sides
    Color color;
};

// Matrices are stored column by column: columns 0 to 2 are the part's axes, scaled to its full
// sides, and column 3 is its position.
Vec3 column(const Mat4& m, int i) { return {m.m[i * 4], m.m[i * 4 + 1], m.m[i * 4 + 2]}; }

float length(Vec3 v) { return std::sqrt(dot(v, v)); }

bool flat(const Part& p) {
    if (p.color.a < 0.999f) return false;  // glass and glows are drawn after, blended
    if (p.mesh == MeshKind::Box || p.mesh == MeshKind::Bevel) return true;
    // A flattened round part (an eye, a button) is a face too.
    float thinnest = std::min({length(column(p.model, 0)), length(column(p.model, 1)), length(column(p.model, 2))});
    // The shortest axis is the part's thickness: a sphere scaled to 0.04 by 0.04 by 0.01 counts,
    // one of 0.04 each way does not.
    return thinnest < 0.025f && (p.mesh == MeshKind::Sphere || p.mesh == MeshKind::Cylinder);
}

// Treats each flat part as a unit box from -0.5 to 0.5 put through its matrix, giving six faces a
// part.
std::vector<Face> facesOf(const std::vector<Part>& parts) {
    std::vector<Face> faces;
    for (const Part& p : parts) {
        if (!flat(p)) continue;
        Vec3 centre = column(p.model, 3);
        for (int axis = 0; axis < 3; ++axis)
            for (float side : {-0.5f, 0.5f}) {
                Vec3 a = column(p.model, axis);
                // side * 2 is -1 or 1, so dividing by the length leaves a unit normal pointing
                // outwards. For an axis of (0.4, 0, 0) and side -0.5 the normal is (-1, 0, 0) and
                // the face's centre lies 0.2 back along x.
                Vec3 normal = a * (side * 2.0f / length(a));
                faces.push_back({centre + a * side, normal, column(p.model, (axis + 1) % 3) * 0.5f,
                                 column(p.model, (axis + 2) % 3) * 0.5f, p.color});
            }
    }
    return faces;
}

// Whether point `p` of the plane lies inside face `f`, less a millimetre.
bool within(const Face& f, Vec3 p) {
    Vec3 d = p - f.centre;
    float lu = length(f.u), lv = length(f.v);
    // Dividing by the length turns each dot product into a distance along that side, comparable
    // with the half side. The millimetre taken off keeps faces that merely touch along an edge
    // from counting as overlapping.
    return std::fabs(dot(d, f.u) / lu) < lu - 0.001f && std::fabs(dot(d, f.v) / lv) < lv - 0.001f;
}

// Adds up the differences of the three channels and leaves alpha out: 0.01 in red alone is still
// the same colour, 0.01 in each channel is not.
bool sameColour(const Color& a, const Color& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) < 0.02f;
}

// Takes each pair of faces once and returns how many fight. The cheap tests on colour, direction
// and plane come first, so the overlap is worked out only for pairs that pass them.
int fightingFaces(const std::vector<Part>& parts, const std::string& model) {
    std::vector<Face> faces = facesOf(parts);
    int fights = 0;
    for (std::size_t i = 0; i < faces.size(); ++i)
        for (std::size_t j = i + 1; j < faces.size(); ++j) {
            const Face &a = faces[i], &b = faces[j];
            // A dot product of 0.999 allows about 2.5 degrees between the normals; faces turned
            // opposite ways give -1 and are passed over.
            if (sameColour(a.color, b.color) || dot(a.normal, b.normal) < 0.999f) continue;
            // Measures the gap along the normal only, however far apart the faces lie sideways;
            // 1.5 mm or less counts as one plane.
            if (std::fabs(dot(b.centre - a.centre, a.normal)) > 0.0015f) continue;
            const Face& small = length(a.u) * length(a.v) < length(b.u) * length(b.v) ? a : b;
            const Face& large = &small == &a ? b : a;
            bool overlaps = within(large, small.centre);
            // The centre alone would miss a small face hanging over the large one's edge, so four
            // points nine tenths of the way to its corners are tried as well.
            for (float su : {-0.9f, 0.9f})
                for (float sv : {-0.9f, 0.9f}) overlaps = overlaps || within(large, small.centre + small.u * su + small.v * sv);
            if (!overlaps) continue;
            // Only the first three are spelled out; the count goes on.
            if (++fights <= 3)
                ADD_FAILURE() << model << ": two faces share the plane at (" << small.centre.x << ", " << small.centre.y
                              << ", " << small.centre.z << "), coloured (" << a.color.r << ", " << a.color.g << ", "
                              << a.color.b << ") and (" << b.color.r << ", " << b.color.g << ", " << b.color.b << ")";
        }
    return fights;
}

// Puts full weight on the Idle clip and none on the others, so each look is checked in the same
// single pose.
std::vector<Part> person(const art::CharacterLook& look) {
    std::vector<Part> parts;
    art::ClipWeights idle{};
    idle[static_cast<int>(art::Clip::Idle)] = 1;
    art::buildCharacter(art::PartBuilder(parts, Mat4{}), look, art::sampleClips(idle, 0.4f, 0));
    return parts;
}

TEST(ModelSurfaces, NoPersonHasFacesFightingInOnePlane) {
    using art::Role;
    for (Role role : {Role::Officer, Role::Thief, Role::Prisoner, Role::Mother, Role::Child, Role::Seller, Role::Waiter,
                      Role::Diner, Role::Passerby})
        for (int variant = 0; variant < 6; ++variant) {
            std::string name = "role " + std::to_string(static_cast<int>(role)) + " variant " + std::to_string(variant);
            EXPECT_EQ(fightingFaces(person(art::lookOf(role, variant)), name), 0) << name;
        }
    for (art::HatStyle hat : {art::HatStyle::Cap, art::HatStyle::Hood, art::HatStyle::Beanie, art::HatStyle::Santa,
                              art::HatStyle::Chef}) {
        art::CharacterLook look = art::lookOf(Role::Officer);
        look.hatStyle = hat;
        std::string name = "officer in hat " + std::to_string(static_cast<int>(hat));
        EXPECT_EQ(fightingFaces(person(look), name), 0) << name;
    }
}

TEST(ModelSurfaces, ThePoliceCarHasNoFacesFightingInOnePlane) {
    for (bool lightsOn : {false, true}) {
        std::vector<Part> parts;
        art::CarLook look;
        look.lightsOn = lightsOn;
        look.snowOnRoof = true;
        art::buildCar(art::PartBuilder(parts, Mat4{}), look, {30, 10, 2, 0.1f});
        EXPECT_EQ(fightingFaces(parts, "police car"), 0);
    }
}

TEST(ModelSurfaces, NoPropHasFacesFightingInOnePlane) {
    using Build = void (*)(const art::PartBuilder&);
    struct Prop { const char* name; Build build; };
    // Lambdas without captures convert to the plain function pointer, which lets builders with
    // different extra arguments share one table. The three stall variants go into one list, so
    // they stand apart at x = 0, 4 and 8 to keep their faces from overlapping.
    const Prop props[] = {
        {"bulb box", [](const art::PartBuilder& b) { art::buildBulbBox(b); }},
        {"Christmas tree", [](const art::PartBuilder& b) { art::buildChristmasTree(b, true, 0.3f); }},
        {"stove", [](const art::PartBuilder& b) { art::buildStove(b); }},
        {"kitchen counter", [](const art::PartBuilder& b) { art::buildKitchenCounter(b, 1.4f); }},
        {"breakfast table", [](const art::PartBuilder& b) { art::buildDiningTable(b, true); }},
        {"chair", [](const art::PartBuilder& b) { art::buildChair(b, Color(0.6f, 0.4f, 0.2f)); }},
        {"tray", [](const art::PartBuilder& b) { art::buildTray(b); }},
        {"wardrobe", [](const art::PartBuilder& b) { art::buildWardrobe(b); }},
        {"bedding", [](const art::PartBuilder& b) { art::buildBedding(b); }},
        {"sofa", [](const art::PartBuilder& b) { art::buildSofa(b); }},
        {"office desk", [](const art::PartBuilder& b) { art::buildOfficeDesk(b); }},
        {"scanning desk", [](const art::PartBuilder& b) { art::buildScanningDesk(b, 0.5f); }},
        {"cell", [](const art::PartBuilder& b) { art::buildCell(b, 3.6f, 3.2f); }},
        {"first clue", [](const art::PartBuilder& b) { art::buildClue(b, 1); }},
        {"second clue", [](const art::PartBuilder& b) { art::buildClue(b, 2); }},
        {"stall goods", [](const art::PartBuilder& b) { for (int v = 0; v < 3; ++v) art::buildStallGoods(b.at({4.0f * float(v), 0, 0}), v); }},
        {"cafe table", [](const art::PartBuilder& b) { art::buildCafeTable(b, 1); }},
        {"bench", [](const art::PartBuilder& b) { art::buildBench(b); }},
        {"street lamp", [](const art::PartBuilder& b) { art::buildStreetLamp(b, true, 0.2f); }},
        {"barrier", [](const art::PartBuilder& b) { art::buildBarrier(b, 10); }},
    };
    for (const Prop& prop : props) {
        // Each prop gets a new list: they are built about the same origin, and in a shared one
        // their faces would be matched against each other.
        std::vector<Part> parts;
        prop.build(art::PartBuilder(parts, Mat4{}));
        EXPECT_EQ(fightingFaces(parts, prop.name), 0) << prop.name;
    }
}

}  // namespace
}  // namespace pd
