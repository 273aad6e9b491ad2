#pragma once
// The keyboard's way to the level's on-screen buttons: which key presses
// which button, and the key cap each button shows on a desktop. One key may
// serve several buttons that never matter at once (E: out of the car, open
// the door, the task action); it presses the first of them that is shown,
// and a button shows the cap of the first key that serves it.

#include <span>
#include <string>

namespace pd {

struct ButtonKey {
    const char* key;   // the key's name as the input names it, letters in lower case
    const char* cap;   // what the key cap on the button says
    const char* path;  // the button
    bool presses;      // false: the key works as held elsewhere (Left Shift runs)
};

std::span<const ButtonKey> buttonKeys();
// The key cap of the button at `path`, or null.
const char* keyCapFor(const std::string& path);

}  // namespace pd
