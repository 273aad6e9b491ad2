/*
 * Drives the customization screen through clicks and checks the store keys, the visible offer and
 * the model's preview after each step. A pick previews an item and then offers either wearing or
 * buying it, depending on its ownership key. Buying takes the price from the cash, marks the item
 * as owned and wears it in one go. Store values are mostly set before the screen opens, because it
 * dresses the model and shows the cash from them at that point.
 */
#include "game/screens/CharacterCustomization.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace pd {
namespace {

constexpr const char* kWear = "/Canvas/CustomizationPanel/6";
constexpr const char* kBuy = "/Canvas/CustomizationPanel/7";
constexpr const char* kPriceTag = "/Canvas/CustomizationPanel/8";
constexpr const char* kPrice = "/Canvas/CustomizationPanel/8/0";
constexpr const char* kCash = "/Canvas/CustomizationPanel/9/0";
constexpr const char* kShort = "/Canvas/NotEnoughCashPanel";

class CharacterCustomizationTest : public testing::ScreenTest {
protected:
    CharacterCustomization& shop() { return *at("/CustomizationManager").getComponent<CharacterCustomization>(); }
    // The category tab has to be opened before its items can be clicked. Tests that pick again in
    // the same category click the item directly, since its panel is already open.
    void pick(const std::string& category, int item) {
        click("/Canvas/CustomizationPanel/Categories/" + category + "Tab");
        click("/Canvas/CustomizationPanel/" + category + "Panel/Item" + std::to_string(item));
    }
    bool previewShows(const std::string& category, int item) {
        return active("/Character/1/" + category + "/" + std::to_string(item));
    }
};

TEST_F(CharacterCustomizationTest, AnOwnedPickOffersWearAndAnUnownedOneOffersBuyAtItsPrice) {
    // An ownership key is the category, then Owned, then the item number; the worn item is stored
    // under the category name alone.
    store.setInt("ShirtsOwned1", 1);
    open("CharacterCustomization");
    pick("Shirts", 1);
    EXPECT_TRUE(previewShows("Shirts", 1));
    EXPECT_TRUE(active(kWear));
    EXPECT_FALSE(active(kBuy));
    EXPECT_FALSE(active(kPriceTag));

    click("/Canvas/CustomizationPanel/ShirtsPanel/Item3");
    EXPECT_TRUE(previewShows("Shirts", 3));
    EXPECT_FALSE(previewShows("Shirts", 1)) << "one piece of a category at a time";
    EXPECT_FALSE(active(kWear));
    EXPECT_TRUE(active(kBuy));
    EXPECT_EQ(text(kPrice), "600");

    // Wearing an owned pick stores it and takes the offer away.
    click("/Canvas/CustomizationPanel/ShirtsPanel/Item1");
    click(kWear);
    EXPECT_EQ(store.getInt("Shirts"), 1);
    EXPECT_FALSE(active(kWear));
}

TEST_F(CharacterCustomizationTest, ExactCashBuysWearsAndLeavesNothing) {
    // The price of hat 1 to the unit, so the purchase must succeed at equality and leave 0. The
    // next test starts one below it.
    store.setInt("Cash", 450);
    open("CharacterCustomization");
    EXPECT_EQ(text(kCash), "450");
    pick("Hats", 1);
    click(kBuy);
    EXPECT_EQ(store.getInt("Cash"), 0);
    EXPECT_EQ(store.getInt("HatsOwned1"), 1);
    EXPECT_EQ(store.getInt("Hats"), 1);
    EXPECT_FALSE(active(kBuy));
    EXPECT_FALSE(active(kPriceTag));
    EXPECT_FALSE(active(kWear)) << "the bought piece is already worn";
    EXPECT_EQ(text(kCash), "0");
}

TEST_F(CharacterCustomizationTest, TooLittleCashChangesNoKeyButRefreshesTheCashText) {
    store.setInt("Cash", 449);
    open("CharacterCustomization");
    pick("Hats", 1);
    store.setInt("Cash", 299);  // spent elsewhere since the screen opened
    // Taken after the change to 299, so any difference found later comes from the click on the buy
    // button.
    auto before = store.entries();
    click(kBuy);
    EXPECT_EQ(store.entries(), before);
    EXPECT_TRUE(active(kShort));
    EXPECT_TRUE(active(std::string(kShort) + "/0/1"));
    EXPECT_TRUE(active(kBuy)) << "the offer stays";
    // The screen opened with 449, so showing 299 proves that a refused purchase reads the cash
    // again.
    EXPECT_EQ(text(kCash), "299");
}

TEST_F(CharacterCustomizationTest, WearAndBuyBeforeAnyPickChangeNothing) {
    store.setInt("Cash", 5000);
    open("CharacterCustomization");
    auto before = store.entries();
    // Called on the component and not through the buttons, so the methods' own checks are tested
    // whether or not a button is visible. The cash is plentiful, so lack of money can't be what
    // stops the purchase.
    shop().Select_Stuff();
    shop().Buy_Stuff();
    EXPECT_EQ(store.entries(), before);
    EXPECT_FALSE(active(kShort));
    EXPECT_EQ(text(kCash), "5000");

    // A name that is none of the five is remembered but never bought.
    shop().Stuff_Fun(2, "Gloves");
    EXPECT_EQ(shop().pickedCategory(), "Gloves");
    shop().Buy_Stuff();
    shop().Select_Stuff();
    EXPECT_EQ(store.entries(), before);
}

TEST_F(CharacterCustomizationTest, AnItemWithoutAPriceIsNotForSale) {
    store.setInt("Cash", 5000);
    open("CharacterCustomization");
    // Leaves two prices, too few to reach item 4. With 5000 in cash, only the missing price can
    // prevent the sale.
    shop().ShirtsPrices.resize(2);
    auto before = store.entries();
    std::size_t mark = Log::lineCount();
    shop().Stuff_Fun(4, "Shirts");
    EXPECT_FALSE(active(kBuy));
    shop().Buy_Stuff();
    EXPECT_EQ(store.entries(), before);
    EXPECT_TRUE(logged("no price for item 4", mark));
}

TEST_F(CharacterCustomizationTest, LeavingACategoryDropsThePreviewOfWhatWasNeitherBoughtNorWorn) {
    store.setInt("Shirts", 2);
    // With no cash shirt 4 can't be bought, so going back must return to the stored shirt 2 and
    // withdraw the offer.
    store.setInt("Cash", 0);
    open("CharacterCustomization");
    EXPECT_TRUE(previewShows("Shirts", 2)) << "the model comes dressed as stored";
    pick("Shirts", 4);
    EXPECT_TRUE(previewShows("Shirts", 4));
    EXPECT_FALSE(previewShows("Shirts", 2));
    click("/Canvas/CustomizationPanel/ShirtsPanel/BackButton");
    EXPECT_TRUE(previewShows("Shirts", 2));
    EXPECT_FALSE(previewShows("Shirts", 4));
    EXPECT_FALSE(active(kBuy));
    EXPECT_FALSE(active(kPriceTag));
    EXPECT_TRUE(active("/Canvas/CustomizationPanel/Categories"));
}

TEST_F(CharacterCustomizationTest, FreeCashNeedsTheNetwork) {
    store.setInt("Cash", 100);
    engine.platform().reachability = NetworkReachability::NotReachable;
    open("CharacterCustomization");
    click("/Canvas/FreeCashButton");
    EXPECT_EQ(store.getInt("Cash"), 100);
    EXPECT_EQ(text(kCash), "100");

    // A mobile connection is enough. The same click that did nothing offline now adds 500, taking
    // 100 to 600.
    engine.platform().reachability = NetworkReachability::ViaCarrier;
    click("/Canvas/FreeCashButton");
    EXPECT_EQ(store.getInt("Cash"), 600);
    EXPECT_EQ(text(kCash), "600");
}

TEST_F(CharacterCustomizationTest, PlayWaitsTwoAndAHalfSecondsBeforeLoading) {
    open("CharacterCustomization");
    click("/Canvas/PlayButton");
    EXPECT_TRUE(active("/Canvas/Loading"));
    // Just short of the two and a half seconds, so the old screen must still be there. The six
    // frames after it cross the limit and leave a little room for the load.
    run(2.45);
    EXPECT_EQ(scene(), "CharacterCustomization");
    step(6);
    EXPECT_EQ(scene(), "LevelSelection");
}

}  // namespace
}  // namespace pd
