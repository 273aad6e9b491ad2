// The shop's camera frames the page that is open: it glides to the page's
// anchor and comes back to the full figure with the tabs.

#include "tests/game/screens/ScreenTestSupport.h"

namespace pd {
namespace {

class ShopCameraTest : public testing::ScreenTest {
protected:
    Vec3 camera() { return at("/ShopCameraRig/ShopCamera").transform().position(); }
    Vec3 anchor(const std::string& page) { return at("/ShopCameraRig/PageAnchors/" + page).transform().position(); }
};

TEST_F(ShopCameraTest, GlidesToTheOpenPagesAnchorAndBackToTheTabs) {
    open("CharacterCustomization");
    const Vec3 overview = camera();
    EXPECT_LT((overview - anchor("Categories")).length(), 1e-3f) << "the tabs frame the whole figure";

    for (const char* page : {"Shoes", "Hats"}) {
        SCOPED_TRACE(page);
        click(std::string("/Canvas/CustomizationPanel/Categories/") + page + "Tab");
        step();
        const float start = (camera() - anchor(page)).length();
        EXPECT_GT(start, 0.5f);
        run(0.25);
        const float partWay = (camera() - anchor(page)).length();
        EXPECT_LT(partWay, start) << "on its way";
        EXPECT_GT(partWay, 0.05f) << "a glide, not a jump";
        run(4);
        EXPECT_LT((camera() - anchor(page)).length(), 0.01f) << "framing the page's part of the model";
        click(std::string("/Canvas/CustomizationPanel/") + page + "Panel/BackButton");
        run(4);
        EXPECT_LT((camera() - overview).length(), 0.01f) << "back on the tabs, the whole figure again";
    }
}

}  // namespace
}  // namespace pd
