#pragma once
// A field that tells its owner when it is written, so the owner can keep
// what it derives from it (a world pose, a collider's shape) until it
// changes instead of checking it every frame. Reads look like the plain
// value: it converts to `const T&`, and arithmetic on it works as on T.

#include <type_traits>

namespace pd {

template <class T, class Owner>
class Tracked {
public:
    Tracked(Owner& owner, T value) : value_(value), owner_(&owner) {}
    Tracked(const Tracked&) = delete;
    Tracked& operator=(const Tracked& other) { return *this = other.value_; }

    Tracked& operator=(const T& value) {
        value_ = value;
        owner_->fieldChanged();
        return *this;
    }
    template <class U>
    Tracked& operator+=(const U& delta) { return *this = value_ + delta; }
    template <class U>
    Tracked& operator-=(const U& delta) { return *this = value_ - delta; }
    template <class U>
    Tracked& operator*=(const U& factor) { return *this = value_ * factor; }

    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }

private:
    T value_;
    Owner* owner_;
};

template <class T> struct IsTracked : std::false_type {};
template <class T, class O> struct IsTracked<Tracked<T, O>> : std::true_type {};

// Arithmetic and comparison read through to the value (T's own operators
// are members, which a conversion alone would not reach).
template <class T, class O, class U, class = std::enable_if_t<!IsTracked<U>::value>>
auto operator+(const Tracked<T, O>& a, const U& b) -> decltype(a.get() + b) { return a.get() + b; }
template <class T, class O, class U, class = std::enable_if_t<!IsTracked<U>::value>>
auto operator-(const Tracked<T, O>& a, const U& b) -> decltype(a.get() - b) { return a.get() - b; }
template <class T, class O, class U, class = std::enable_if_t<!IsTracked<U>::value>>
auto operator*(const Tracked<T, O>& a, const U& b) -> decltype(a.get() * b) { return a.get() * b; }
template <class T, class O, class U, class = std::enable_if_t<!IsTracked<U>::value>>
auto operator/(const Tracked<T, O>& a, const U& b) -> decltype(a.get() / b) { return a.get() / b; }
template <class T, class O, class U, class = std::enable_if_t<!IsTracked<U>::value>>
auto operator+(const U& a, const Tracked<T, O>& b) -> decltype(a + b.get()) { return a + b.get(); }
template <class T, class O, class U, class = std::enable_if_t<!IsTracked<U>::value>>
auto operator-(const U& a, const Tracked<T, O>& b) -> decltype(a - b.get()) { return a - b.get(); }
template <class T, class O, class U, class = std::enable_if_t<!IsTracked<U>::value>>
auto operator*(const U& a, const Tracked<T, O>& b) -> decltype(a * b.get()) { return a * b.get(); }
template <class T, class O, class U, class P>
auto operator*(const Tracked<T, O>& a, const Tracked<U, P>& b) -> decltype(a.get() * b.get()) { return a.get() * b.get(); }
template <class T, class O, class U, class = std::enable_if_t<!IsTracked<U>::value>>
bool operator==(const Tracked<T, O>& a, const U& b) { return a.get() == b; }
template <class T, class O>
auto operator-(const Tracked<T, O>& a) -> decltype(-a.get()) { return -a.get(); }

}  // namespace pd
