#pragma once
// Liveness for everything a scene owns. An Object hands out weak handles
// (Ref<T>) through a small shared block; destroying the object clears the
// block's target at once, so every handle turns false in the same frame even
// though the memory is freed only at the end of it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

namespace pd {

class Object;

struct LifeBlock {
    Object* target = nullptr;
    std::uint32_t references = 1;
    // Every object makes one, so they come from a free list, not the heap.
    static void* operator new(std::size_t size);
    static void operator delete(void* block) noexcept;
};

class Object {
public:
    Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // True once destruction was requested: the object counts as absent.
    bool isDestroyed() const { return life_->target == nullptr; }
    LifeBlock* lifeBlock() const { return life_; }

private:
    friend class Engine;
    // Called by the engine when the object is marked for destruction.
    void markDead() { life_->target = nullptr; }

    LifeBlock* life_;
};

inline void retainLife(LifeBlock* block) {
    if (block) ++block->references;
}
void releaseLife(LifeBlock* block);

// A weak handle: converts to false once its target is destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : block_(target ? static_cast<const Object*>(target)->lifeBlock() : nullptr) {
        if (block_ && block_->target == nullptr) block_ = nullptr;
        retainLife(block_);
    }
    Ref(T& target) : Ref(&target) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.get()) {}
    Ref(const Ref& other) : block_(other.block_) { retainLife(block_); }
    Ref(Ref&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}
    Ref& operator=(const Ref& other) {
        if (this != &other) {
            retainLife(other.block_);
            releaseLife(block_);
            block_ = other.block_;
        }
        return *this;
    }
    Ref& operator=(Ref&& other) noexcept {
        if (this != &other) {
            releaseLife(block_);
            block_ = std::exchange(other.block_, nullptr);
        }
        return *this;
    }
    ~Ref() { releaseLife(block_); }

    T* get() const { return block_ && block_->target ? static_cast<T*>(block_->target) : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    void reset() { releaseLife(std::exchange(block_, nullptr)); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

private:
    LifeBlock* block_ = nullptr;
};

}  // namespace pd
