// The officer is drawn in what the store says he wears, in the shop and in
// the town alike: the worn items' colours are on his drawn parts.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/game/WorldDressing.h"
#include "content/screens/OutfitPalette.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace pd {
namespace {

// Both tests write an outfit into the store, open a scene and let WorldDressing build the
// officer's parts, so they compare the colours on those parts and not the stored numbers.
class OfficerOutfitTest : public testing::ScreenTest {
protected:
    // A new WorldDressing for each call, so nothing carries over from the scene looked at before.
    // begin comes before dress and finish after it, and the parts are handed back only once finish
    // has had them.
    std::vector<art::Part> drawn(const std::string& path) {
        GameObject& model = at(path);
        std::vector<art::Part> parts;
        WorldDressing dressing;
        dressing.begin({1.0, 1.0f / 60.0f, true, false, {0, 1.5f, 3}});
        WorldDressing::Inherited inherited;
        dressing.dress(model, Mat4{}, inherited, parts);
        dressing.finish(parts);
        return parts;
    }
};

// One part in exactly this colour is enough; which part has it is not checked.
bool wears(const std::vector<art::Part>& parts, Color colour) {
    for (const art::Part& p : parts)
        if (p.color == colour) return true;
    return false;
}

// Each number is both the value tied to the store keys and the index into that category's
// outfitColours list.
struct Outfit {
    int shirt, trousers, shoes, hat;  // hat -1: none owned
};

TEST_F(OfficerOutfitTest, TheWornItemsColourTheDrawnOfficerInTheShopAndInTheTown) {
    const Outfit outfits[] = {{2, 1, 0, -1}, {3, 2, 1, 3}, {4, 4, 2, 0}};
    const struct Place { const char* scene; const char* model; } places[] = {
        {"CharacterCustomization", "/Character"},
        {"GamePlayMain", "/Policemann/PlayerModel"},
    };
    for (const Outfit& o : outfits)
        for (const Place& place : places) {
            store.setString("Mode", "Summer");
            store.setInt("CurentLevel", 1);
            store.setInt("Shirts", o.shirt);
            store.setInt("Pents", o.trousers);
            store.setInt("Shoes", o.shoes);
            store.setInt("ShoesOwned" + std::to_string(o.shoes), 1);
            // All five flags are written each time, since the store outlives a round: without the
            // zeros, hat 3 of the second outfit would still be owned when the third wears hat 0.
            for (int i = 0; i < 5; ++i) store.setInt("HatsOwned" + std::to_string(i), i == o.hat ? 1 : 0);
            if (o.hat >= 0) store.setInt("Hats", o.hat);
            open(place.scene);
            std::vector<art::Part> parts = drawn(place.model);
            SCOPED_TRACE(std::string(place.scene) + ", shirt " + std::to_string(o.shirt));
            EXPECT_TRUE(wears(parts, content::outfitColours("Shirts")[std::size_t(o.shirt)]));
            EXPECT_TRUE(wears(parts, content::outfitColours("Pents")[std::size_t(o.trousers)]));
            EXPECT_TRUE(wears(parts, content::outfitColours("Shoes")[std::size_t(o.shoes)]));
            if (o.hat >= 0) {
                EXPECT_TRUE(wears(parts, content::outfitColours("Hats")[std::size_t(o.hat)]));
            }
            // No second shirt's colour may show: with shirt 3 worn, the colours of 1, 2 and 4 must
            // be missing. The count starts at 1, past the shirt that is never worn.
            for (int other = 1; other < 5; ++other) {
                if (other == o.shirt) continue;
                EXPECT_FALSE(wears(parts, content::outfitColours("Shirts")[std::size_t(other)])) << "shirt " << other;
            }
        }
}

// Shirt 0 is never worn: a stored 0 dresses him in shirt 1 in both places.
TEST_F(OfficerOutfitTest, AStoredFirstShirtIsDrawnAsTheSecondEverywhere) {
    for (const char* scene : {"CharacterCustomization", "GamePlayMain"}) {
        store.setString("Mode", "Winter");
        store.setInt("Shirts", 0);
        open(scene);
        std::string model = std::string(scene) == "GamePlayMain" ? "/Policemann/PlayerModel" : "/Character";
        EXPECT_TRUE(wears(drawn(model), content::outfitColours("Shirts")[std::size_t(1)])) << scene;
    }
}

}  // namespace
}  // namespace pd
