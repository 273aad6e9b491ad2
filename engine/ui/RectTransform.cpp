/*
 * Turns anchors, pivot, offset and size into a rectangle on the virtual screen. The parent
 * rectangle comes from the nearest ancestor with a RectTransform, worked out recursively, or is
 * the whole screen when there is none. Nothing is cached, so a change to an ancestor shows in the
 * next call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"

namespace pd {

Rect RectTransform::screenRect() const {
    Rect parent{0, 0, kVirtualWidth, kVirtualHeight};
    for (GameObject* p = gameObject().parent(); p; p = p->parent())
        if (auto* r = p->getComponent<RectTransform>()) {
            parent = r->screenRect();
            break;
        }
    float minX = parent.x + parent.width * anchorMin.x, maxX = parent.x + parent.width * anchorMax.x;
    float minY = parent.y + parent.height * anchorMin.y, maxY = parent.y + parent.height * anchorMax.y;
    // sizeDelta is added to the span between the anchors: anchors 0 and 1 in a parent 1280 wide
    // with sizeDelta.x = -40 give 1240, while equal anchors leave sizeDelta as the whole size.
    float width = (maxX - minX) + sizeDelta.x;
    float height = (maxY - minY) + sizeDelta.y;
    float anchorX = minX + (maxX - minX) * pivot.x + anchoredPosition.x;
    float anchorY = minY + (maxY - minY) * pivot.y + anchoredPosition.y;
    return {anchorX - width * pivot.x, anchorY - height * pivot.y, width, height};
}

void RectTransform::stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

void RectTransform::place(Vec2 anchor, Vec2 position, Vec2 size) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = position;
    sizeDelta = size;
}

PD_REFLECT(RectTransform) {}

}  // namespace pd
