/*
 * Gives the shared cursor state its starting values: unlocked and visible.
 */
#include "game/world/cameras/CursorState.h"

namespace pd {

CursorLockMode CursorState::lockState = CursorLockMode::None;
bool CursorState::visible = true;

}  // namespace pd
