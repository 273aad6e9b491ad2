// The cutscene view hides the player's own figure: the cutscenes draw the
// officer where each one puts him, in his clothes; and street lamps between
// a cutscene's camera and what it frames fade instead of hiding it.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "app/game/WorldDressing.h"
#include "content/gameplay/IdentityCards.h"
#include "content/screens/OutfitPalette.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "game/gameplay/GameManager.h"
#include "game/world/cutscenes/Cutscene.h"
#include "tests/game/screens/ScreenTestSupport.h"

namespace pd {
namespace {

Vec3 centreOf(const art::Part& p) { return {p.model.m[12], p.model.m[13], p.model.m[14]}; }

// One frame of the whole world's dressing, walked as the renderer walks it.
class Dresser {
public:
    std::vector<art::Part> frame(Engine& engine, bool cutscene, Vec3 eye, double time) {
        parts_.clear();
        dressing_.begin({time, 1.0f / 60.0f, false, cutscene, eye});
        for (Scene* scene : engine.scenes().searchOrder())
            for (const auto& root : scene->roots()) visit(*root, Mat4{}, {});
        dressing_.finish(parts_);
        return parts_;
    }

private:
    void visit(GameObject& object, const Mat4& parent, WorldDressing::Inherited inherited) {
        if (object.isDestroyed() || !object.activeSelf()) return;
        const Transform& t = object.transform();
        Mat4 world = parent * Mat4::trs(t.localPosition, t.localRotation, t.localScale);
        int kept = dressing_.dress(object, world, inherited, parts_);
        if (kept & WorldDressing::kHideChildren) return;
        for (const auto& child : object.children()) visit(*child, world, inherited);
    }

    WorldDressing dressing_;
    std::vector<art::Part> parts_;
};

// Parts of `colour` within `reach` metres (across the ground) of `at`.
int partsNear(const std::vector<art::Part>& parts, Color colour, Vec3 at, float reach) {
    int n = 0;
    for (const art::Part& p : parts) {
        Vec3 c = centreOf(p);
        if (p.color == colour && std::hypot(c.x - at.x, c.z - at.z) < reach) ++n;
    }
    return n;
}

class CutsceneCastTest : public testing::ScreenTest {};

TEST_F(CutsceneCastTest, TheOfficerStandsWhereEachCutsceneOfTheHomePutsHimInHisOwnShirt) {
    const struct Case { Cutscene cutscene; Vec3 place; } cases[] = {
        {Cutscene::MakingBreakFast, {-12.6f, 0, -4.0f}},  // at the stove
        {Cutscene::EatingBreakFast, {-8.4f, 0, -5.2f}},   // on a chair at the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(cutsceneName(c.cutscene));
        store.setString("Mode", "Summer");
        store.setInt("CurentLevel", 0);
        store.setInt("Shirts", 3);
        store.setInt("ShirtsOwned3", 1);
        open("GamePlayMain");
        run(6);  // the opening cutscene
        GameManager* m = GameManager::instance.get();
        ASSERT_NE(m, nullptr);
        const Color shirt = content::outfitColours("Shirts")[std::size_t(3)];
        Dresser dresser;
        std::vector<art::Part> before = dresser.frame(engine, false, {0, 5, 10}, 10.0);
        m->playCutscene(c.cutscene);
        run(0.5);
        ASSERT_FALSE(m->Player->activeSelf()) << "the cutscene view hides the player's figure";
        std::vector<art::Part> during = dresser.frame(engine, true, {c.place.x - 6, 4, c.place.z - 8}, 10.5);
        EXPECT_EQ(partsNear(before, shirt, c.place, 1.0f), 0) << "nobody stood there before";
        EXPECT_GE(partsNear(during, shirt, c.place, 1.0f), 3) << "the officer in his shirt stands there";
    }
}

// Getting into the car the officer walks to the driver's door, which
// swings open, and sits down inside; getting out he steps out through it
// to where the rules put him, and the door shuts behind him.
TEST_F(CutsceneCastTest, TheOfficerStepsInAndOutThroughTheDriversOpenDoor) {
    store.setString("Mode", "Winter");
    store.setInt("CurentLevel", 1);
    store.setInt("Shirts", 3);
    store.setInt("ShirtsOwned3", 1);
    open("GamePlayMain");
    run(1);
    GameManager* m = GameManager::instance.get();
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->car1, nullptr);
    GameObject* zone = m->car1->findChild("CarEnter1");
    ASSERT_NE(zone, nullptr);
    m->Player->transform().setPosition(zone->transform().position());
    run(0.2);
    const Color shirt = content::outfitColours("Shirts")[std::size_t(3)];
    const Color paint = m->car1->getComponent<ShapeRenderer>()->color;
    struct Seen { int shirtOutside = 0, shirtInside = 0, doorOut = 0; };
    Dresser dresser;
    double clock = 20;
    auto look = [&] {
        clock += 1.0 / 60.0;
        const Transform& car = m->car1->transform();
        Seen seen;
        for (const art::Part& p : dresser.frame(engine, true, car.transformPoint({-6, 3, -4}), clock)) {
            Vec3 local = car.inverseTransformPoint(centreOf(p));
            if (p.color == shirt) (std::fabs(local.x) < 0.95f && std::fabs(local.z) < 2.2f ? seen.shirtInside : seen.shirtOutside)++;
            if (p.color == paint && local.x < -1.3f && local.y > 0.3f && local.y < 1.0f) ++seen.doorOut;
        }
        return seen;
    };
    m->ActionBtn_Fun();
    run(0.18);
    Seen stepping = look();
    EXPECT_GT(stepping.shirtOutside, 0) << "on his way in, at the door";
    EXPECT_GT(stepping.doorOut, 0) << "the door stands open";
    run(1.0);
    Seen seated = look();
    EXPECT_EQ(seated.shirtOutside, 0) << "in his seat";
    EXPECT_GT(seated.shirtInside, 0);
    EXPECT_EQ(seated.doorOut, 0) << "the door is shut";

    run(2.0);  // driving now
    m->ExitCarBtnFun(1);
    run(0.3);
    Seen rising = look();
    EXPECT_GT(rising.shirtOutside, 0) << "stepping out";
    EXPECT_GT(rising.doorOut, 0);
    run(0.8);
    Seen out = look();
    EXPECT_EQ(out.shirtInside, 0) << "out of the car";
    EXPECT_GT(out.shirtOutside, 0) << "standing beside it until the view is his again";
    EXPECT_EQ(out.doorOut, 0);
}

TEST(CutsceneProps, AStreetLampBetweenACutscenesCameraAndItsSubjectFades) {
    Engine engine;
    GameObject& streets = engine.createObject("Streets");
    WorldDressing dressing;
    // The lamp on the east pavement at z 222, seven metres ahead of the eye.
    const Vec3 eye{8.2f, 2.0f, 215.0f}, lamp{8.2f, 0, 222.0f};
    auto lampAlpha = [&](bool cutscene) {
        std::vector<art::Part> parts;
        dressing.begin({1.0, 1.0f / 60.0f, false, cutscene, eye});
        WorldDressing::Inherited inherited;
        dressing.dress(streets, Mat4{}, inherited, parts);
        dressing.finish(parts);
        float alpha = -1;
        for (const art::Part& p : parts) {
            Vec3 c = centreOf(p);
            if (std::hypot(c.x - lamp.x, c.z - lamp.z) < 0.2f && c.y > 1.0f) alpha = std::max(alpha, p.color.a);
        }
        return alpha;
    };
    EXPECT_FLOAT_EQ(lampAlpha(false), 1.0f) << "in play the lamp stands solid";
    float faded = lampAlpha(true);
    EXPECT_GT(faded, 0.0f) << "the lamp is still drawn";
    EXPECT_LE(faded, 0.25f);
}

// The face on the card found upstairs waits at the scanning desk in person.
TEST(IdentityCheckCast, TheNeighbourAtTheScanningDeskWearsTheFoundCardsFace) {
    Engine engine;
    GameObject& desk = engine.createObject("ScanningDesk");
    WorldDressing dressing;
    std::vector<art::Part> parts;
    dressing.begin({1.0, 1.0f / 60.0f, false, false, {0, 4, -9}});
    WorldDressing::Inherited inherited;
    dressing.dress(desk, Mat4::translation({-18, 0, 116}), inherited, parts);
    dressing.finish(parts);
    const content::gameplay::IdFace& face = content::gameplay::foundCardFace();
    for (Color colour : {face.skin, face.hair, face.shirt})
        EXPECT_GE(partsNear(parts, colour, {-18, 0, 116}, 3.0f), 1);
}

}  // namespace
}  // namespace pd
