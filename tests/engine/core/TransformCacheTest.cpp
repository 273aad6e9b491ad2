// Cached world values: whatever moves (the object, a parent, the parent
// itself changing), the next read gives what walking the hierarchy gives,
// and a watcher hears of each move once until the values are read.

#include <gtest/gtest.h>

#include "tests/engine/core/CoreTestSupport.h"

namespace pd::testing {
namespace {

// A point of `o`'s local space in world space the long way: each local map
// applied in turn, from the object up.
Vec3 walkedPoint(const GameObject& o, Vec3 local) {
    Vec3 p = local;
    for (const GameObject* a = &o; a; a = a->parent()) {
        const Transform& t = a->transform();
        p = t.localPosition + t.localRotation * scale(t.localScale, p);
    }
    return p;
}

Vec3 walkedPosition(const GameObject& o) {
    return o.parent() ? walkedPoint(*o.parent(), o.transform().localPosition) : o.transform().localPosition.get();
}

void expectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

TEST(TransformCache, WorldValuesFollowEveryKindOfMove) {
    Engine engine;
    GameObject& root = engine.createObject("Root");
    GameObject& arm = root.createChild("Arm");
    GameObject& hand = arm.createChild("Hand");
    GameObject& other = engine.createObject("Other");
    // A stretched parent under a turned child: not just a product of scales.
    arm.transform().localScale = Vec3{3, 1, 0.5f};
    hand.transform().localRotation = Quat::euler({0, 40, 0});
    hand.transform().localPosition = Vec3{1, 2, 3};
    GameObject& finger = hand.createChild("Finger");  // deep enough for the cached maps
    finger.transform().localPosition = Vec3{0.5f, 0, 1};
    finger.transform().localRotation = Quat::euler({20, 0, 10});
    const struct {
        const char* what;
        void (*move)(GameObject& root, GameObject& arm, GameObject& hand, GameObject& other);
    } moves[] = {
        {"the object itself", [](GameObject&, GameObject&, GameObject& h, GameObject&) { h.transform().localPosition += Vec3{0, 0, 1}; }},
        {"the root", [](GameObject& r, GameObject&, GameObject&, GameObject&) { r.transform().localRotation = Quat::euler({0, 90, 0}); }},
        {"the middle", [](GameObject&, GameObject& a, GameObject&, GameObject&) { a.transform().localPosition = Vec3{5, 0, 0}; }},
        {"a scale", [](GameObject& r, GameObject&, GameObject&, GameObject&) { r.transform().localScale = Vec3{2, 2, 2}; }},
        {"re-parented, keeping local values", [](GameObject&, GameObject& a, GameObject&, GameObject& o) { a.setParent(&o, false); }},
        {"the new parent", [](GameObject&, GameObject&, GameObject&, GameObject& o) { o.transform().setPosition({-4, 0, 9}); }},
        {"set in world space", [](GameObject&, GameObject&, GameObject& h, GameObject&) { h.transform().setPosition({7, 1, 7}); }},
    };
    for (const auto& m : moves) {
        (void)hand.transform().position();  // read, so the cache is full when the move comes
        m.move(root, arm, hand, other);
        for (const GameObject* o : {&hand, &finger}) {
            expectNear(o->transform().position(), walkedPosition(*o), m.what);
            expectNear(o->transform().transformPoint({1, 0, 2}), walkedPoint(*o, {1, 0, 2}), m.what);
            expectNear(o->transform().inverseTransformPoint(walkedPoint(*o, {1, 0, 2})), {1, 0, 2}, m.what);
        }
    }
    expectNear(hand.transform().position(), {7, 1, 7}, "setPosition lands where asked");
}

class MoveCounter : public TransformWatcher {
public:
    void transformMoved(GameObject& object) override { heard.push_back(object.name()); }
    std::vector<std::string> heard;
};

TEST(TransformCache, AWatcherHearsOfAMoveOnceUntilTheValuesAreRead) {
    Engine engine;
    GameObject& car = engine.createObject("Car");
    GameObject& wheel = car.createChild("Wheel");
    MoveCounter counter;
    wheel.transform().watch(counter);
    (void)wheel.transform().position();
    car.transform().localPosition = Vec3{1, 0, 0};
    car.transform().localPosition = Vec3{2, 0, 0};
    EXPECT_EQ(counter.heard, std::vector<std::string>{"Wheel"}) << "the parent's move reaches the child, once";
    EXPECT_FLOAT_EQ(wheel.transform().position().x, 2.0f);
    wheel.transform().localPosition = Vec3{0, 1, 0};
    EXPECT_EQ(counter.heard.size(), 2u) << "read since, so the next move is news";
    wheel.transform().unwatch();
    (void)wheel.transform().position();
    car.transform().localPosition = Vec3{3, 0, 0};
    EXPECT_EQ(counter.heard.size(), 2u);
}

}  // namespace
}  // namespace pd::testing
