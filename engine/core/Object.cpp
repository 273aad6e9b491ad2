#include "engine/core/Object.h"

namespace pd {

Object::Object() : life_(new LifeBlock{this, 1}) {}

Object::~Object() {
    life_->target = nullptr;
    releaseLife(life_);
}

void releaseLife(LifeBlock* block) {
    if (block && --block->references == 0) delete block;
}

}  // namespace pd
