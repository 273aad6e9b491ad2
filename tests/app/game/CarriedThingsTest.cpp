// What the officer and the waiter carry sits in their hands: the tray on
// them, the box of bulbs between them, neither floating nor swallowing them.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/game/art/CharacterClips.h"
#include "app/game/art/CharacterRoles.h"
#include "app/game/art/PropModels.h"

namespace pd {
namespace {

// The centres of a carrier's hands (the parts in the bare skin's colour
// that are round and a hand's size).
std::vector<Vec3> handsOf(art::Role role, float time) {
    art::CharacterLook look = art::lookOf(role);
    std::vector<art::Part> parts;
    art::ClipWeights carrying{};
    carrying[static_cast<int>(art::Clip::Idle)] = 1;
    carrying[static_cast<int>(art::Clip::Carry)] = 1;
    art::buildCharacter(art::PartBuilder(parts, Mat4{}), look, art::sampleClips(carrying, time, 0));
    std::vector<Vec3> hands;
    for (const art::Part& p : parts) {
        float across = std::sqrt(p.model.m[0] * p.model.m[0] + p.model.m[1] * p.model.m[1] + p.model.m[2] * p.model.m[2]);
        bool skin = p.color.r == look.skin.r && p.color.g == look.skin.g && p.color.b == look.skin.b;
        if (p.mesh == MeshKind::Sphere && skin && across > 0.09f) hands.push_back({p.model.m[12], p.model.m[13], p.model.m[14]});
    }
    return hands;
}

constexpr float kHandRadius = 0.055f;

TEST(CarriedThings, TheTrayRestsOnBothHands) {
    for (art::Role role : {art::Role::Waiter, art::Role::Officer})
        for (float time : {0.0f, 1.1f, 2.6f}) {
            std::vector<Vec3> hands = handsOf(role, time);
            ASSERT_EQ(hands.size(), 2u);
            for (Vec3 h : hands) {
                EXPECT_NEAR(h.y + kHandRadius, art::kCarriedTray.y, 0.02f) << "the tray's underside is on the hand";
                EXPECT_LT(std::fabs(h.x), 0.275f + kHandRadius * 0.7f) << "the hand is under the tray";
                EXPECT_LT(std::fabs(h.z - art::kCarriedTray.z), 0.17f) << "the hand is under the tray";
            }
        }
}

TEST(CarriedThings, TheBoxOfBulbsIsHeldByItsSides) {
    const float halfWidth = 0.275f, height = 0.34f, halfDepth = 0.21f;
    for (float time : {0.0f, 1.1f, 2.6f})
        for (Vec3 h : handsOf(art::Role::Officer, time)) {
            EXPECT_NEAR(std::fabs(h.x), halfWidth + kHandRadius * 0.6f, 0.04f) << "against the box's side";
            EXPECT_GT(h.y, art::kCarriedBulbBox.y + 0.05f);
            EXPECT_LT(h.y, art::kCarriedBulbBox.y + height - 0.05f);
            EXPECT_LT(std::fabs(h.z - art::kCarriedBulbBox.z), halfDepth);
        }
}

}  // namespace
}  // namespace pd
