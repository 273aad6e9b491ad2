#pragma once
// The crime scene house's own pieces: the stairwell behind its inner door,
// the lamp hung from the ceiling beam, and the identity card found there.

#include "app/game/art/Part.h"

namespace pd::art {

// The inner door's frame is the frame: the door in a partition across X at
// the origin, its leaf swung open when `open`; the stairs climb along +X
// beside it to a landing.
void buildStairwell(const PartBuilder& b, bool open);
// Hung from a beam across the room, the fixture's frame at the shade's top.
void buildPendantLamp(const PartBuilder& b, bool lit);
// A worn identity card lying on the floor: a photo, lines and a header.
void buildFoundIdCard(const PartBuilder& b);

}  // namespace pd::art
