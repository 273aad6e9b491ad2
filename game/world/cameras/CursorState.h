#pragma once
// The mouse cursor's lock and visibility as the game wants them; the window
// front end applies them (a phone has no cursor and ignores them).

#include "engine/core/ProcessStatic.h"

namespace pd {

enum class CursorLockMode { None, Locked };

struct CursorState {
    static ProcessStatic<CursorLockMode> lockState;
    static ProcessStatic<bool> visible;
};

}  // namespace pd
