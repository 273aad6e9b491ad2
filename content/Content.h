#pragma once
// Registers every scene builder and resource template with the engine.

namespace pd {
class Engine;
void registerContent(Engine& engine);
}  // namespace pd
