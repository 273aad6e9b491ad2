/*
 * Turns member and function pointers into closures that work on plain Values, and stores them in a
 * class's TypeInfo. PD_REFLECT starts this during static initialisation: registerType creates the
 * entry and hands the block a TypeBuilder, whose calls each append one field or method. When such
 * a closure runs later, toValue and fromValue convert between the C++ type and Value, chosen at
 * compile time. Arguments are all converted before the target is called, so a mismatch returns
 * false without running it.
 */
#pragma once
// The registration block that sits beside each component's definition, in
// its .cpp file only:
//
//     PD_REFLECT(GameManager) {
//         r.field("Timer", &GameManager::Timer);
//         r.method("ActionBtn_Fun", &GameManager::ActionBtn_Fun);
//         r.staticMethod("Show_Ads", &AddsCalling::Show_Ads);
//     }
//
// Supported field types: bool, integers, enums, float, double, std::string,
// Ref<GameObject>, Ref<SomeComponent>, Vec2, Vec3, Quat and Color (as lists
// of numbers), and std::vector of any of these.

#include <initializer_list>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "engine/math/Color.h"
#include "engine/math/Vec.h"

namespace pd::reflect {

// Target and Element exist only in the matching specialisations, so they may be named only inside
// an `if constexpr` branch that has tested the trait.
template <class T> struct IsRef : std::false_type {};
template <class T> struct IsRef<Ref<T>> : std::true_type { using Target = T; };
template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type { using Element = T; };

inline Value numbers(std::initializer_list<float> values) {
    std::vector<Value> list;
    for (float f : values) list.push_back(Value::fromFloat(f));
    return Value::fromList(std::move(list));
}

// Reads exactly `count` numbers from a list value.
inline bool readNumbers(const Value& value, float* out, std::size_t count) {
    // The length must match exactly: three numbers do not fit a Vec2. On a later failure `out` may
    // be partly filled, which is why fromValue reads into a scratch array and assigns the field
    // only on success.
    if (value.kind != Value::Kind::List || value.list.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        double d = 0;
        if (!value.list[i].toFloat(d)) return false;
        out[i] = static_cast<float>(d);
    }
    return true;
}

template <class F>
Value toValue(const F& v) {
    // Order matters below: bool is also an integral type, so its branch has to come before the
    // integer one or flags would turn into integers.
    if constexpr (std::is_same_v<F, Vec2>) return numbers({v.x, v.y});
    else if constexpr (std::is_same_v<F, Vec3>) return numbers({v.x, v.y, v.z});
    else if constexpr (std::is_same_v<F, Quat>) return numbers({v.x, v.y, v.z, v.w});
    else if constexpr (std::is_same_v<F, Color>) return numbers({v.r, v.g, v.b, v.a});
    else if constexpr (std::is_same_v<F, bool>) return Value::fromBool(v);
    else if constexpr (std::is_enum_v<F>) return Value::fromInt(static_cast<std::int64_t>(v));
    else if constexpr (std::is_integral_v<F>) return Value::fromInt(static_cast<std::int64_t>(v));
    else if constexpr (std::is_floating_point_v<F>) return Value::fromFloat(static_cast<double>(v));
    else if constexpr (std::is_same_v<F, std::string>) return Value::fromString(v);
    else if constexpr (IsRef<F>::value) {
        using Target = typename IsRef<F>::Target;
        // A component reference is shown as the game object that carries it; an empty or destroyed
        // one becomes a null object. fromValue makes the reverse step with getComponent.
        if constexpr (std::is_base_of_v<Component, Target>) return Value::fromObject(v ? &v->gameObject() : nullptr);
        else return Value::fromObject(v.get());
    } else if constexpr (IsVector<F>::value) {
        std::vector<Value> list;
        for (const auto& e : v) list.push_back(toValue(e));
        return Value::fromList(std::move(list));
    } else {
        // The condition depends on F, so it fails only when this branch is instantiated for a type
        // that no branch above accepts.
        static_assert(sizeof(F) == 0, "unsupported reflected field type");
    }
}

template <class F>
bool fromValue(const Value& value, F& out) {
    float n[4] = {};
    if constexpr (std::is_same_v<F, Vec2>) {
        if (!readNumbers(value, n, 2)) return false;
        out = {n[0], n[1]};
        return true;
    } else if constexpr (std::is_same_v<F, Vec3>) {
        if (!readNumbers(value, n, 3)) return false;
        out = {n[0], n[1], n[2]};
        return true;
    } else if constexpr (std::is_same_v<F, Quat>) {
        if (!readNumbers(value, n, 4)) return false;
        out = {n[0], n[1], n[2], n[3]};
        return true;
    } else if constexpr (std::is_same_v<F, Color>) {
        if (!readNumbers(value, n, 4)) return false;
        out = {n[0], n[1], n[2], n[3]};
        return true;
    } else if constexpr (std::is_same_v<F, bool>) return value.toBool(out);
    else if constexpr (std::is_enum_v<F> || std::is_integral_v<F>) {
        std::int64_t i = 0;
        if (!value.toInt(i)) return false;
        out = static_cast<F>(i);
        return true;
    } else if constexpr (std::is_floating_point_v<F>) {
        double d = 0;
        if (!value.toFloat(d)) return false;
        out = static_cast<F>(d);
        return true;
    } else if constexpr (std::is_same_v<F, std::string>) return value.toString(out);
    else if constexpr (IsRef<F>::value) {
        using Target = typename IsRef<F>::Target;
        // Both a None value and a null object clear the reference. That counts as success, unlike
        // an object without the wanted component, which is refused and leaves the reference as it
        // was.
        if (value.kind == Value::Kind::None) { out = nullptr; return true; }
        if (value.kind != Value::Kind::Object) return false;
        if (!value.object) { out = nullptr; return true; }
        if constexpr (std::is_base_of_v<Component, Target>) {
            Target* c = value.object->getComponent<Target>();
            if (!c) return false;
            out = c;
        } else {
            out = value.object;
        }
        return true;
    } else if constexpr (IsVector<F>::value) {
        if (value.kind != Value::Kind::List) return false;
        // Elements gather in a local vector, so if the third of three does not fit, the field
        // keeps its old contents.
        F result;
        for (const Value& e : value.list) {
            typename IsVector<F>::Element element{};
            if (!fromValue(e, element)) return false;
            result.push_back(std::move(element));
        }
        out = std::move(result);
        return true;
    } else {
        // Unlike toValue, an unsupported type still compiles here and refuses every value.
        return false;
    }
}

template <class A>
bool argument(const std::vector<Value>& args, std::size_t i, std::decay_t<A>& out) {
    // Indexes without a check: the closures compare args.size() with the arity first.
    return fromValue(args[i], out);
}

template <class R, class... A, std::size_t... I>
bool callWith(R (*fn)(A...), const std::vector<Value>& args, std::index_sequence<I...>) {
    // Decayed copies give a `const std::string&` parameter a real string to refer to until the
    // call ends. The fold converts from left to right and stops at the first failure. The
    // function's result is discarded.
    std::tuple<std::decay_t<A>...> bound;
    if (!(argument<A>(args, I, std::get<I>(bound)) && ...)) return false;
    fn(std::get<I>(bound)...);
    return true;
}

template <class T, class R, class... A, std::size_t... I>
bool callMember(T& self, R (T::*fn)(A...), const std::vector<Value>& args, std::index_sequence<I...>) {
    std::tuple<std::decay_t<A>...> bound;
    if (!(argument<A>(args, I, std::get<I>(bound)) && ...)) return false;
    (self.*fn)(std::get<I>(bound)...);
    return true;
}

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    // C is deduced apart from T because a pointer to an inherited member names the base class that
    // declares it. The casts to T are unchecked, so the component passed in must really be a T.
    template <class F, class C>
    TypeBuilder& field(const char* name, F C::*member) {
        if constexpr (IsTracked<F>::value) {
            // Written whole, so its owner hears of the change.
            info_.fields.push_back(
                {name, [member](const Component& c) { return toValue((static_cast<const T&>(c).*member).get()); },
                 [member](Component& c, const Value& v) {
                     // Converts into a copy and assigns only on success, so a refused value causes
                     // no assignment to the tracked field.
                     auto value = (static_cast<T&>(c).*member).get();
                     if (!fromValue(v, value)) return false;
                     static_cast<T&>(c).*member = value;
                     return true;
                 }});
        } else {
            info_.fields.push_back(
                {name, [member](const Component& c) { return toValue(static_cast<const T&>(c).*member); },
                 [member](Component& c, const Value& v) { return fromValue(v, static_cast<T&>(c).*member); }});
        }
        return *this;
    }
    // A field read through a getter (and optionally written through a setter).
    template <class F>
    TypeBuilder& property(const char* name, F (T::*getter)() const, void (T::*setter)(F) = nullptr) {
        info_.fields.push_back({name, [getter](const Component& c) { return toValue((static_cast<const T&>(c).*getter)()); },
                                [setter](Component& c, const Value& v) {
                                    std::decay_t<F> value{};
                                    // Without a setter the property is read-only and every write
                                    // returns false.
                                    if (!setter || !fromValue(v, value)) return false;
                                    (static_cast<T&>(c).*setter)(value);
                                    return true;
                                }});
        return *this;
    }
    // Accepts non-const member functions only; a const getter goes through property().
    template <class R, class C, class... A>
    TypeBuilder& method(const char* name, R (C::*fn)(A...)) {
        info_.methods.push_back({name, sizeof...(A), false, [fn](Component* c, const std::vector<Value>& args) {
                                     if (!c || args.size() != sizeof...(A)) return false;
                                     // Casts down to T first, then up to C, since C may be a base
                                     // of T that is not itself a Component.
                                     return callMember<C>(static_cast<C&>(*static_cast<T*>(c)), fn, args,
                                                          std::index_sequence_for<A...>{});
                                 }});
        return *this;
    }
    template <class R, class... A>
    TypeBuilder& staticMethod(const char* name, R (*fn)(A...)) {
        // The component argument is ignored, so a null one is fine for a static operation.
        info_.methods.push_back({name, sizeof...(A), true, [fn](Component*, const std::vector<Value>& args) {
                                     if (args.size() != sizeof...(A)) return false;
                                     return callWith(fn, args, std::index_sequence_for<A...>{});
                                 }});
        return *this;
    }

private:
    // Needed only while the block runs: the stored closures capture the member pointers, not the
    // builder, and so outlive it.
    TypeInfo& info_;
};

template <class T>
bool registerType(const char* name, void (*block)(TypeBuilder<T>&)) {
    TypeInfo& info = Reflection::add(name, typeid(T), std::is_base_of_v<Component, T>);
    TypeBuilder<T> builder(info);
    block(builder);
    // The constant result exists so that a static variable's initialiser can run the registration.
    return true;
}

}  // namespace pd::reflect

// The block is declared first so that the initialiser can take its address; the last line opens
// its definition, and the braces after the macro become the body. Type is pasted into identifiers,
// so it must be a plain name without `::`, used where that name is visible. It is also the text
// the class is registered under.
#define PD_REFLECT(Type)                                                                           \
    static void pdReflectBlock_##Type(::pd::reflect::TypeBuilder<Type>& r);                        \
    [[maybe_unused]] static const bool pdReflectRegistered_##Type =                                \
        ::pd::reflect::registerType<Type>(#Type, &pdReflectBlock_##Type);                          \
    static void pdReflectBlock_##Type([[maybe_unused]] ::pd::reflect::TypeBuilder<Type>& r)
