/*
 * Defines the shared cursor state, which starts unlocked and visible.
 */
#include "game/world/cameras/CursorState.h"

namespace pd {

ProcessStatic<CursorLockMode> CursorState::lockState{CursorLockMode::None};
ProcessStatic<bool> CursorState::visible{true};

}  // namespace pd
