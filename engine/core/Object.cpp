#include "engine/core/Object.h"

#include <new>
#include <vector>

namespace pd {

namespace {
// Per thread, so no lock is needed; a block freed on another thread simply
// joins that thread's list.
struct FreeBlock { FreeBlock* next; };
thread_local FreeBlock* tFreeBlocks = nullptr;
}  // namespace

void* LifeBlock::operator new(std::size_t size) {
    static_assert(sizeof(LifeBlock) >= sizeof(FreeBlock));
    if (size == sizeof(LifeBlock) && tFreeBlocks) {
        FreeBlock* b = tFreeBlocks;
        tFreeBlocks = b->next;
        return b;
    }
    return ::operator new(size);
}

void LifeBlock::operator delete(void* block) noexcept {
    if (!block) return;
    auto* b = static_cast<FreeBlock*>(block);
    b->next = tFreeBlocks;
    tFreeBlocks = b;
}

Object::Object() : life_(new LifeBlock{this, 1}) {}

Object::~Object() {
    life_->target = nullptr;
    releaseLife(life_);
}

void releaseLife(LifeBlock* block) {
    if (block && --block->references == 0) delete block;
}

}  // namespace pd
