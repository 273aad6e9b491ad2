/*
 * Registers a component type with the reflection system, then reads, writes and calls its members
 * by name. Data crosses in both directions as Value objects. The test takes the TypeInfo from an
 * instance, looks up fields and methods there, and checks both the returned flag and the C++
 * member behind it.
 */
#include <gtest/gtest.h>

#include "engine/core/ReflectionBuilder.h"
#include "tests/engine/core/CoreTestSupport.h"

namespace pd {

// Registered at namespace scope, as components register beside their definitions.
class ReflectedThing : public Component {
public:
    int count = 3;
    float speed = 1.5f;
    std::string label = "hi";
    Ref<GameObject> target;
    std::vector<Ref<GameObject>> items;
    Vec3 offset{1, 2, 3};
    int added = 0;
    void Add(int n) { added += n; }
    static int statics;
    static void Bump() { ++statics; }
};
// A static data member that is not inline needs one definition outside its class, or the program
// does not link.
int ReflectedThing::statics = 0;

// The order of the field() calls becomes the order of TypeInfo::fields, which the test compares
// exactly, so a field added here must also go into the expected names.
PD_REFLECT(ReflectedThing) {
    r.field("count", &ReflectedThing::count)
        .field("speed", &ReflectedThing::speed)
        .field("label", &ReflectedThing::label)
        .field("target", &ReflectedThing::target)
        .field("items", &ReflectedThing::items)
        .field("offset", &ReflectedThing::offset)
        .method("Add", &ReflectedThing::Add)
        .staticMethod("Bump", &ReflectedThing::Bump);
}

namespace {

TEST(Reflection, FieldsAndOperationsByName) {
    Engine engine;
    GameObject& o = engine.createObject("O");
    auto& thing = o.addComponent<ReflectedThing>();
    GameObject& other = engine.createObject("Other");
    const TypeInfo* type = thing.typeInfo();
    ASSERT_NE(type, nullptr);
    EXPECT_EQ(type->name, "ReflectedThing");
    EXPECT_EQ(Reflection::find("ReflectedThing"), type);

    std::vector<std::string> names;
    for (const auto& f : type->fields) names.push_back(f.name);
    EXPECT_EQ(names, (std::vector<std::string>{"count", "speed", "label", "target", "items", "offset"}));

    EXPECT_TRUE(type->field("count")->set(thing, Value::fromInt(7)));
    EXPECT_EQ(thing.count, 7);
    EXPECT_FALSE(type->field("count")->set(thing, Value::fromString("x"))) << "a misfit value is refused";
    EXPECT_EQ(thing.count, 7);
    EXPECT_TRUE(type->field("speed")->get(thing).matches(Value::fromFloat(1.5)));
    EXPECT_TRUE(type->field("target")->set(thing, Value::fromObject(&other)));
    EXPECT_EQ(thing.target.get(), &other);
    thing.items = {&other, &o};
    Value items = type->field("items")->get(thing);
    ASSERT_EQ(items.list.size(), 2u);
    EXPECT_EQ(items.list[1].object, &o);

    // A Vec3 travels as a list of three numbers. Integers and floats may be mixed, so 4, 5.5 and 6
    // give (4, 5.5, 6), but a list of one is refused.
    Value offset = type->field("offset")->get(thing);
    ASSERT_EQ(offset.list.size(), 3u);
    EXPECT_TRUE(offset.list[2].matches(Value::fromFloat(3)));
    EXPECT_TRUE(type->field("offset")->set(thing, Value::fromList({Value::fromInt(4), Value::fromFloat(5.5), Value::fromInt(6)})));
    EXPECT_EQ(thing.offset, Vec3(4, 5.5f, 6));
    EXPECT_FALSE(type->field("offset")->set(thing, Value::fromList({Value::fromInt(1)}))) << "two numbers short";

    // Methods are found by name and argument count, so "Add" with 0 arguments finds nothing. An
    // argument of the wrong kind makes call() return false, and a static method needs no instance.
    EXPECT_TRUE(type->method("Add", 1)->call(&thing, {Value::fromInt(4)}));
    EXPECT_EQ(thing.added, 4);
    EXPECT_EQ(type->method("Add", 0), nullptr);
    EXPECT_FALSE(type->method("Add", 1)->call(&thing, {Value::fromString("four")}));
    EXPECT_TRUE(type->method("Bump", 0)->call(nullptr, {}));
    EXPECT_EQ(ReflectedThing::statics, 1);
}

}  // namespace
}  // namespace pd
