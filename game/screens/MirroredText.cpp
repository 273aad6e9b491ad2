/*
 * Copies the source label's text and colour onto the Text of its own object each late update, or
 * nothing if either is missing.
 */
#include "game/screens/MirroredText.h"

#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/ui/Text.h"

namespace pd {

void MirroredText::lateUpdate() {
    Text* from = source.get();
    Text* to = gameObject().getComponent<Text>();
    if (!from || !to) return;
    to->text = from->text;
    to->color = from->color;
}

PD_REFLECT(MirroredText) { r.field("source", &MirroredText::source); }

}  // namespace pd
