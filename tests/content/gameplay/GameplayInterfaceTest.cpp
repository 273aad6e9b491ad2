// The gameplay canvas as the player meets it.

#include "engine/ui/Button.h"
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

}  // namespace
}  // namespace pd
