#pragma once
// The order the interface draws in, shared by the renderer and the hit test
// so a touch goes to what the player sees on top: canvases by sort order,
// with the open modal panels of the lower canvases lifted above those
// canvases (see ModalPanel).

#include <vector>

namespace pd {

class Canvas;
class GameObject;

struct InterfaceLayer {
    Canvas* canvas = nullptr;     // the canvas the layer belongs to
    GameObject* root = nullptr;   // the canvas's object, or a lifted modal panel
    bool skipsModals = false;     // the open modal panels inside are drawn in a later layer
};

std::vector<InterfaceLayer> interfaceLayersInDrawOrder();

// True for an open modal panel that a layer with skipsModals leaves out.
bool isLiftedModal(const GameObject& object);

}  // namespace pd
