#pragma once
// Marks a full-screen panel as modal: while it is open it draws above, and
// takes the touches before, everything of its canvas and of the canvases
// beneath kModalCoverCeiling (the screen's controls, the in-house banner and
// cards), wherever it sits in the tree. The promotion image, notifications,
// pop-ups and the test ads stay above it: they are windows of their own.

#include "engine/core/Component.h"

namespace pd {

class ModalPanel : public Component {
public:
    static constexpr int kModalCoverCeiling = 10;
};

}  // namespace pd
