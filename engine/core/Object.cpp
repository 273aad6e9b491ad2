#include "engine/core/Object.h"

#include <mutex>
#include <new>

namespace pd {

namespace {
// One list for the process: a static root keeps the spare blocks reachable,
// and the lock costs less than the heap call it saves. Sanitizer builds go
// straight to the heap so that a stale block is still caught.
struct FreeBlock { FreeBlock* next; };
FreeBlock* gFreeBlocks = nullptr;
std::mutex gFreeBlocksMutex;
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPoolBlocks = false;
#else
constexpr bool kPoolBlocks = true;
#endif
}  // namespace

void* LifeBlock::operator new(std::size_t size) {
    static_assert(sizeof(LifeBlock) >= sizeof(FreeBlock));
    if (kPoolBlocks && size == sizeof(LifeBlock)) {
        std::lock_guard lock(gFreeBlocksMutex);
        if (FreeBlock* b = gFreeBlocks) {
            gFreeBlocks = b->next;
            return b;
        }
    }
    return ::operator new(size);
}

void LifeBlock::operator delete(void* block) noexcept {
    if (!block) return;
    if (!kPoolBlocks) {
        ::operator delete(block);
        return;
    }
    std::lock_guard lock(gFreeBlocksMutex);
    auto* b = static_cast<FreeBlock*>(block);
    b->next = gFreeBlocks;
    gFreeBlocks = b;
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
