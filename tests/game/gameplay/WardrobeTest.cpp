/*
 * Drives the wardrobe inside a level through the level controller and reads the outcome from three
 * places: the panel, the models and the progress store. The fixture class seeds the store, loads
 * the scene, steps into the wardrobe zone and presses the action button; the tests then pick, buy,
 * wear and close as a player would. Two further groups check how the player is dressed from stored
 * values, and how an item button passes its item to the shop.
 */
#include <gtest/gtest.h>

#include "engine/timeline/PlayableDirector.h"

#include "engine/core/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "content/scenes/Scenes.h"
#include "engine/ui/Image.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameManager.h"
#include "game/gameplay/Stuff_Checker.h"
#include "game/gameplay/Stuff_FuncWali.h"
#include "game/screens/CharacterCustomization.h"
#include "tests/game/gameplay/GameplayFixture.h"

namespace pd {
namespace {

using testing::GameplayFixture;

class InLevelWardrobe : public ::testing::Test {
protected:
    // The level and cash are stored before the scene loads, so that the scene starts with them.
    // Entering the zone comes before the action button, because the button acts on the zone the
    // player is in. Levels count from zero.
    void open(int level, int cash) {
        engine.store().setInt("CurentLevel", level);
        engine.store().setInt("Cash", cash);
        f.load();
        gm = f.manager;
        f.enter(*f.wardrobe);
        gm->ActionBtn_Fun();
    }
    // Panel parts are known by position. The tests use 0 for the swatches, 6 for the wear control,
    // 7 and 8 for the purchase control and its price, and 9 for the cash.
    GameObject* part(int i) { return f.wardrobePanel->child(static_cast<std::size_t>(i)); }
    std::string label(int i) { return part(i)->child(0)->getComponent<Text>()->text; }
    // The wardrobe's own models hang below child 1 of the zone, grouped by category name and then
    // by item index. They are separate from the clothes on the player, which `playerModelShirts`
    // and its like point to.
    GameObject* modelItem(const char* category, int i) {
        return f.wardrobe->child(1)->findChild(category)->child(static_cast<std::size_t>(i));
    }
    ProgressStore& store() { return engine.store(); }
    Engine engine;
    // Built from `engine`, so it must stay declared after it: members are constructed in
    // declaration order and destroyed in reverse.
    GameplayFixture f{engine};
    GameManager* gm = nullptr;
};

TEST_F(InLevelWardrobe, OpeningSwapsThePlayerForTheWardrobe) {
    open(2, 750);
    EXPECT_FALSE(f.player->activeSelf());
    EXPECT_FALSE(gm->playerCam->activeSelf());
    EXPECT_TRUE(f.wardrobe->child(1)->activeSelf());
    EXPECT_TRUE(f.wardrobe->child(3)->activeSelf());
    EXPECT_TRUE(f.wardrobePanel->activeSelf());
    EXPECT_TRUE(part(0)->activeSelf());
    EXPECT_FALSE(f.taskPanel->activeSelf());
    EXPECT_FALSE(gm->runBtn->activeSelf());
    EXPECT_EQ(label(9), "750");
}

TEST_F(InLevelWardrobe, OwnedItemsOfferWearOthersTheirPrice) {
    open(2, 0);
    gm->Stuff_Fun(1, "Shirts");  // owned from the start
    EXPECT_TRUE(part(6)->activeSelf());
    EXPECT_FALSE(part(7)->activeSelf());
    EXPECT_FALSE(part(8)->activeSelf());
    EXPECT_TRUE(modelItem("Shirts", 1)->activeSelf());

    gm->Stuff_Fun(3, "Shirts");
    EXPECT_FALSE(part(6)->activeSelf());
    EXPECT_TRUE(part(7)->activeSelf());
    EXPECT_TRUE(part(8)->activeSelf());
    // The price is shown even though the player has no cash; money is only checked on buying.
    EXPECT_EQ(label(8), "600");
    EXPECT_FALSE(modelItem("Shirts", 1)->activeSelf()) << "one item of a category shows at a time";
    EXPECT_TRUE(modelItem("Shirts", 3)->activeSelf());
    EXPECT_EQ(gm->stuff_Index, 3);
    EXPECT_EQ(gm->stuff_name, "Shirts");

    // Item 3 is not owned, so the test goes back to the owned shirt before wearing. `Select_Stuff`
    // takes no argument and works on the last item picked.
    gm->Stuff_Fun(1, "Shirts");
    gm->Select_Stuff();
    EXPECT_EQ(store().getInt("Shirts"), 1);
    EXPECT_FALSE(part(6)->activeSelf());
}

// Every swatch of the in-level wardrobe shows the colour of the piece it
// puts on the officer, and the same piece is that colour in the shop too.
TEST_F(InLevelWardrobe, EachSwatchShowsTheColourOfThePieceItPutsOnHereAndInTheShop) {
    open(2, 0);
    const char* categories[] = {"Shirts", "Pents", "Tie", "Shoes", "Hats"};
    // Alpha is left out on purpose of the comparison: only red, green and blue have to agree.
    auto same = [](Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b; };
    std::vector<Color> faces;
    for (const char* category : categories)
        for (int i = 0; i < 5; ++i) {
            GameObject* swatch = part(0)->findChild(std::string(category) + std::to_string(i));
            ASSERT_NE(swatch, nullptr) << category << i;
            // Colours are copied out by value, so the second half needs nothing from the gameplay
            // scene once the shop is loaded.
            faces.push_back(swatch->getComponent<Image>()->color);
            EXPECT_TRUE(same(faces.back(), modelItem(category, i)->getComponent<ShapeRenderer>()->color)) << category << i;
        }
    engine.scenes().registerScene("CharacterCustomization", 2,
                                  {content::buildCharacterCustomizationBackdrop, content::buildCharacterCustomizationInterface});
    engine.scenes().loadScene("CharacterCustomization");
    engine.scenes().endOfFrame();
    Scene* shop = engine.scenes().activeScene();
    GameObject* outfit = shop && shop->findRoot("Character") ? shop->findRoot("Character")->findChild("Outfit") : nullptr;
    ASSERT_NE(outfit, nullptr);
    // Walks `faces` in the order it was filled, five items to a category: "Tie" 2 is at 2 * 5 + 2
    // = 12. Both loops must keep the same category order.
    std::size_t at = 0;
    for (const char* category : categories)
        for (int i = 0; i < 5; ++i, ++at) {
            GameObject* piece = outfit->findChild(category)->child(std::size_t(i));
            EXPECT_TRUE(same(faces[at], piece->getComponent<ShapeRenderer>()->color)) << "the shop's " << category << i;
        }
}

// The panel shades the HUD's countdown, so it shows its own, kept in step.
TEST_F(InLevelWardrobe, TheCountdownStaysInSightWhileThePlayerDresses) {
    open(2, 0);
    // Ninety frames are a second and a half of game time, enough for the countdown to move on from
    // its first text.
    f.frames(90);
    GameObject* clock = f.wardrobePanel->findChild("Countdown");
    ASSERT_NE(clock, nullptr);
    const Text* shown = clock->findChild("Timer")->getComponent<Text>();
    // Without this check two empty texts would count as being in step.
    EXPECT_FALSE(shown->text.empty());
    EXPECT_EQ(shown->text, gm->timertxt->text);
}

TEST_F(InLevelWardrobe, BuyingNeedsTheWholePriceAndExactCashLeavesZero) {
    // One short of the price of 450, to test the limit from just below.
    open(2, 449);
    gm->Stuff_Fun(1, "Hats");  // 450
    gm->Buy_Stuff();
    EXPECT_TRUE(f.notEnoughCash->activeSelf());
    EXPECT_EQ(store().getInt("Cash"), 449);
    EXPECT_EQ(store().getInt("HatsOwned1"), 0);
    // Asking for the key matters because 0 is a valid item index; reading the number alone could
    // not tell "nothing chosen" from "item 0 chosen".
    EXPECT_FALSE(store().hasKey("Hats"));

    // Hidden by hand, so that finding it hidden after the second attempt shows that the purchase
    // did not raise it again. The picked hat is still current, so it need not be picked twice.
    f.notEnoughCash->setActive(false);
    store().setInt("Cash", 450);
    gm->Buy_Stuff();
    EXPECT_FALSE(f.notEnoughCash->activeSelf());
    EXPECT_EQ(store().getInt("Cash"), 0);
    EXPECT_EQ(store().getInt("HatsOwned1"), 1);
    EXPECT_EQ(store().getInt("Hats"), 1);
    EXPECT_FALSE(part(7)->activeSelf());
    EXPECT_FALSE(part(8)->activeSelf());
    EXPECT_FALSE(part(6)->activeSelf()) << "a bought item is already worn";
    EXPECT_EQ(label(9), "0");
}

TEST_F(InLevelWardrobe, ItemsWithoutModelOrPriceStoreNothing) {
    open(2, 5000);
    // Prices remain for items 0 to 2 only, so item 4 has a model but no price, while shirt 7 below
    // has no model at all.
    gm->PentsPrices.resize(3);
    std::size_t from = Log::lineCount();
    gm->Stuff_Fun(4, "Pents");
    EXPECT_TRUE(Log::containsSince("no price for item 4", from));
    gm->Stuff_Fun(7, "Shirts");
    EXPECT_TRUE(Log::containsSince("no item 7", from));
    // The selection is forced to the item without a price, so that `Buy_Stuff` itself has to turn
    // it down. With 5000 in cash, lack of money cannot be the reason.
    gm->stuff_name = "Pents";
    gm->stuff_Index = 4;
    gm->Buy_Stuff();
    EXPECT_EQ(store().getInt("Cash"), 5000);
    EXPECT_EQ(store().getInt("PentsOwned4"), 0);
}

TEST_F(InLevelWardrobe, ClosingOnTheFirstLevelDressesThenResetsAndWins) {
    open(0, 900);
    gm->Stuff_Fun(3, "Shirts");
    gm->Buy_Stuff();
    ASSERT_EQ(store().getInt("Shirts"), 3);
    // Closing on level 0 dresses the player from the store first and resets the store afterwards.
    // The model therefore wears shirt 3 while the store already says 1; in the other order the
    // bought shirt would never be seen.
    gm->CustomizeBackFunc();
    EXPECT_TRUE(f.player->activeSelf());
    EXPECT_TRUE(f.playerModelShirts->child(3)->activeSelf()) << "dressed before the reset";
    EXPECT_EQ(store().getInt("Shirts"), 1);
    EXPECT_EQ(store().getInt("Pents"), 1);
    EXPECT_EQ(store().getInt("Tie"), 0);
    EXPECT_EQ(store().getInt("Shoes"), 0);
    EXPECT_TRUE(gm->playerCam->activeSelf());
    EXPECT_TRUE(gm->runBtn->activeSelf());
    EXPECT_FALSE(f.wardrobePanel->activeSelf());
    EXPECT_FALSE(f.wardrobe->child(1)->activeSelf());
    EXPECT_FALSE(f.taskPanel->activeSelf()) << "the task panel stays hidden";
    // Comes to 126 frames: 2.1 * 60 + 0.5 is 126.5, cut to a whole number. The win panel appears
    // after a delay, so it is not looked for at once.
    f.seconds(2.1);
    EXPECT_TRUE(gm->GameWinPanel->activeSelf());
}

TEST_F(InLevelWardrobe, ClosingOnOtherLevelsKeepsTheChoice) {
    open(4, 900);
    gm->Stuff_Fun(3, "Shirts");
    gm->Buy_Stuff();
    gm->CustomizeBackFunc();
    EXPECT_EQ(store().getInt("Shirts"), 3);
    // The same wait as on the first level, so a win that was wrongly started would have had time
    // to show.
    f.seconds(2.1);
    EXPECT_FALSE(gm->GameWinPanel->activeSelf());
}

TEST(StuffChecker, DressesFromTheStore) {
    struct Case {
        const char* name;
        void (*prepare)(ProgressStore&);
        bool tie0, santa, hat2, shirt1;
    };
    // A missing "Tie" key means no tie, whereas a stored 0 means tie 0, which is why the first two
    // cases differ. In the third, hat 4 is owned but hat 2 is worn, so ownership and choice are
    // seen to be separate keys.
    const Case cases[] = {
        {"fresh winter player: Santa hat, no tie", [](ProgressStore& s) { s.setString("Mode", "Winter"); },
         false, true, false, true},
        {"after level 0: tie 0", [](ProgressStore& s) { s.setString("Mode", "Winter"); s.setInt("Tie", 0); },
         true, true, false, true},
        {"owning a hat removes the Santa hat",
         [](ProgressStore& s) { s.setString("Mode", "Winter"); s.setInt("HatsOwned4", 1); s.setInt("Hats", 2); },
         false, false, true, true},
        {"summer: no Santa hat", [](ProgressStore& s) { s.setString("Mode", "Summer"); }, false, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own engine, so no stored key carries over to the next.
        Engine engine;
        c.prepare(engine.store());
        // Set after `prepare`, so every case also covers the correction of shirt 0 to shirt 1.
        engine.store().setInt("Shirts", 0);
        GameplayFixture f(engine);
        f.load();
        Stuff_Checker* dresser = f.player->child(2)->getComponent<Stuff_Checker>();
        ASSERT_TRUE(dresser);
        EXPECT_EQ(engine.store().getInt("Shirts"), 1) << "a stored shirt 0 becomes 1";
        EXPECT_EQ(f.playerModelShirts->child(1)->activeSelf(), c.shirt1);
        EXPECT_EQ(f.playerModelTie->child(0)->activeSelf(), c.tie0);
        EXPECT_EQ(f.santaHat->activeSelf(), c.santa);
        GameObject* hats = dresser->Hats.get();
        EXPECT_EQ(hats->child(2)->activeSelf(), c.hat2);
        f.director->stop();  // the opening cutscene hides the player; the hair follows the hat every frame
        f.frames(1);
        EXPECT_EQ(dresser->hair->child(1)->activeSelf(), !c.hat2) << "hair shows without a hat";
    }
}

TEST(StuffChecker, HatFourLeavesTheHairAndBadStoredIndexWearsNothing) {
    Engine engine;
    engine.store().setInt("HatsOwned4", 1);
    engine.store().setInt("Hats", 4);
    // Far beyond the last item. The index is not clamped to a nearby piece: nothing is worn, and
    // the value stays in the store.
    engine.store().setInt("Pents", 12);
    GameplayFixture f(engine);
    f.load();
    Stuff_Checker* dresser = f.player->child(2)->getComponent<Stuff_Checker>();
    EXPECT_TRUE(dresser->Hats->child(4)->activeSelf());
    EXPECT_TRUE(dresser->hair->child(1)->activeSelf());
    for (const auto& item : dresser->Pents->children()) EXPECT_FALSE(item->activeSelf());
    EXPECT_EQ(engine.store().getInt("Pents"), 12) << "the stored value is kept";
}

TEST(StuffFuncWali, HandsItsItemToTheShop) {
    Engine engine;
    GameObject& button = engine.createObject("HatButton");
    auto& item = button.addComponent<Stuff_FuncWali>();
    item.a = 3;
    item.obj = "Hats";
    item.Stuff_Finaly();  // no shop yet: nothing happens

    auto& shop = engine.createObject("Shop").addComponent<CharacterCustomization>();
    // One frame runs before `instance` is relied on; the earlier call found no shop and had to
    // return quietly.
    engine.step(1.0 / 60.0);
    ASSERT_EQ(CharacterCustomization::instance.get(), &shop);
    item.Stuff_Finaly();
    EXPECT_EQ(shop.pickedIndex(), 3);
    EXPECT_EQ(shop.pickedCategory(), "Hats");
}

}  // namespace
}  // namespace pd
