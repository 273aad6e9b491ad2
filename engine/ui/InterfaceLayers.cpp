#include "engine/ui/InterfaceLayers.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InterfaceHitTest.h"
#include "engine/ui/ModalPanel.h"

namespace pd {

namespace {

bool liftsModals(const Canvas& canvas) {
    // Canvases behind the world keep their order: a panel there is a backdrop.
    return canvas.sortOrder >= 0 && canvas.sortOrder < ModalPanel::kModalCoverCeiling;
}

// The open modal panels under `object`, outermost only (a modal inside one
// draws with it), not looking into nested canvases, which draw on their own.
void collectModals(GameObject& object, Canvas& canvas, std::vector<InterfaceLayer>& out) {
    for (const auto& child : object.children()) {
        if (child->isDestroyed() || !child->activeSelf() || child->getComponent<Canvas>()) continue;
        if (isLiftedModal(*child)) out.push_back({&canvas, child.get(), false});
        else collectModals(*child, canvas, out);
    }
}

}  // namespace

bool isLiftedModal(const GameObject& object) {
    auto* modal = object.getComponent<ModalPanel>();
    return modal && modal->enabled() && object.activeSelf() && !object.isDestroyed();
}

std::vector<InterfaceLayer> interfaceLayersInDrawOrder() {
    std::vector<InterfaceLayer> layers, lifted;
    auto flush = [&] {
        layers.insert(layers.end(), lifted.begin(), lifted.end());
        lifted.clear();
    };
    for (Canvas* canvas : canvasesInDrawOrder()) {
        if (canvas->sortOrder >= ModalPanel::kModalCoverCeiling) flush();
        bool lifts = liftsModals(*canvas);
        layers.push_back({canvas, &canvas->gameObject(), lifts});
        if (lifts && canvas->isActiveAndEnabled()) collectModals(canvas->gameObject(), *canvas, lifted);
    }
    flush();
    return layers;
}

PD_REFLECT(ModalPanel) {}

}  // namespace pd
