#include "content/scenes/SceneHooks.h"

namespace pd::content {

void registerAdTemplates(Engine& engine) { (void)engine; }

}  // namespace pd::content
