#pragma once
// The mouse cursor's lock and visibility as the game wants them; the window
// front end applies them (a phone has no cursor and ignores them).

namespace pd {

enum class CursorLockMode { None, Locked };

struct CursorState {
    static CursorLockMode lockState;
    static bool visible;
};

}  // namespace pd
