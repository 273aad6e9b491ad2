// The gameplay canvas as the player meets it.

#include "content/gameplay/IdentityCards.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InterfaceHitTest.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/GameManager.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace pd {
namespace {

class GameplayInterfaceTest : public testing::ScreenTest {};

// The identity check's result completes the level with one press of Done:
// the button comes with the result and goes with its press, so a second
// tap cannot complete the level again.
TEST_F(GameplayInterfaceTest, TheIdentityResultsDoneServesOnePress) {
    store.setString("Mode", "Winter");
    store.setInt("CurentLevel", 5);
    store.setInt("UnlockedLevel", 5);
    store.setInt("Cash", 0);
    open("GamePlayMain");
    run(4);
    GameManager* m = GameManager::instance.get();
    ASSERT_NE(m, nullptr);
    GameObject& done = at("GameManager.IdChoosePanel/5/DoneButton");
    m->IdChoosePanel->setActive(true);  // as the scanning desk opens it
    EXPECT_FALSE(done.activeInHierarchy()) << "nothing to be done before the result";

    click("GameManager.IdChoosePanel/0/Card2");
    run(3.1);
    ASSERT_TRUE(done.activeInHierarchy()) << "the result brings its button";
    click("GameManager.IdChoosePanel/5/DoneButton");
    EXPECT_FALSE(done.activeInHierarchy());
    EXPECT_FALSE(done.getComponent<Button>()->press()) << "a second tap finds no button";
    run(2.5);
    EXPECT_TRUE(m->GameWinPanel->activeInHierarchy());
    EXPECT_EQ(store.getInt("Cash"), 300) << "paid once";
}

int differences(const content::gameplay::IdFace& a, const content::gameplay::IdFace& b) {
    return (a.skin != b.skin) + (a.hair != b.hair) + (a.shirt != b.shirt) + (a.glasses != b.glasses);
}

// The identity check is no guess: the card the desk accepts (2) shows the
// face of the card found upstairs, piece for piece; each other card differs
// from it in two features or more; a tap on a card's picture still takes it.
TEST_F(GameplayInterfaceTest, TheAcceptedIdentityCardShowsTheFaceOfTheCardFoundUpstairs) {
    using namespace content::gameplay;
    for (int card = 1; card <= kIdCards; ++card) {
        if (card == 2) EXPECT_EQ(differences(idCardFace(card), foundCardFace()), 0);
        else EXPECT_GE(differences(idCardFace(card), foundCardFace()), 2) << "card " << card;
    }
    store.setString("Mode", "Summer");
    store.setInt("CurentLevel", 5);
    open("GamePlayMain");
    GameManager* m = GameManager::instance.get();
    ASSERT_NE(m, nullptr);
    m->IdChoosePanel->setActive(true);
    const GameObject& found = at("GameManager.IdChoosePanel/2/FoundCard/Photo");
    const GameObject& right = at("GameManager.IdChoosePanel/0/Card2/Photo");
    ASSERT_EQ(found.childCount(), right.childCount());
    for (std::size_t i = 0; i < found.childCount(); ++i) {
        EXPECT_EQ(found.child(i)->name(), right.child(i)->name());
        EXPECT_EQ(found.child(i)->getComponent<Image>()->color, right.child(i)->getComponent<Image>()->color)
            << found.child(i)->name();
    }
    EXPECT_NE(at("GameManager.IdChoosePanel/0/Card3/Photo/Shoulders").getComponent<Image>()->color,
              right.findChild("Shoulders")->getComponent<Image>()->color);
    for (int card = 1; card <= kIdCards; ++card) {
        std::string path = "GameManager.IdChoosePanel/0/Card" + std::to_string(card);
        Rect face = at(path + "/Photo/Face").getComponent<RectTransform>()->screenRect();
        InterfaceHit hit = hitTestInterface({face.x + face.width / 2, face.y + face.height / 2});
        EXPECT_EQ(hit.button, at(path).getComponent<Button>()) << path;
    }
}

}  // namespace
}  // namespace pd
