#pragma once
// The engine's own identity of a component class, fixed when the component
// is added (addComponent<T> knows T). Asking "is this a U?" compares that
// identity with U's in one step; for a base class, the language answers once
// per pair of classes and the answer is kept, so a lookup by type never pays
// for a dynamic_cast in the steady state.

#include <atomic>
#include <cstdint>
#include <type_traits>
#include <typeinfo>

namespace pd {

class Component;

class ComponentType {
public:
    using Test = bool (*)(const Component&);

    template <class T>
    static const ComponentType& of() {
        static const ComponentType type(typeid(T));
        return type;
    }
    template <class T>
    static bool test(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }

    std::uint32_t id() const { return id_; }
    const std::type_info& info() const { return *info_; }
    // Whether every component of this type is a `target`; `sample` is one
    // of them, asked the first time. Safe from any thread.
    bool is(const ComponentType& target, Test test, const Component& sample) const {
        if (&target == this) return true;
        return derivesFrom(target, test, sample);
    }

private:
    explicit ComponentType(const std::type_info& info);
    bool derivesFrom(const ComponentType& target, Test test, const Component& sample) const;

    static constexpr std::uint32_t kRemembered = 1024;
    const std::type_info* info_;
    std::uint32_t id_;
    // Per target id: known, and then the answer.
    mutable std::atomic<std::uint64_t> known_[kRemembered / 64] = {};
    mutable std::atomic<std::uint64_t> yes_[kRemembered / 64] = {};
};

}  // namespace pd
