#include "content/Content.h"

#include "engine/core/Engine.h"

namespace pd {

void registerContent(Engine& engine) { (void)engine; }

}  // namespace pd
