#include "game/screens/OutfitItemState.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ReflectionBuilder.h"
#include "engine/services/localization/Localization.h"
#include "engine/store/ProgressStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Theme.h"

namespace pd {

Ref<OutfitItemState> OutfitItemState::picked_;

namespace {
const Color kStrip(0.04f, 0.06f, 0.12f, 0.85f);
}

void OutfitItemState::Pick() { picked_ = this; }

void OutfitItemState::update() {
    if (auto* face = gameObject().getComponent<Image>()) face->ring = picked_.get() == this;
    Text* text = label.get();
    if (!text) return;
    Engine& engine = Engine::current();
    ProgressStore& store = engine.store();
    bool owned = store.getInt(category + "Owned" + std::to_string(index)) == 1;
    bool worn = owned && store.hasKey(category) && store.getInt(category) == index;
    if (worn) {
        text->text = engine.localization().translate("Worn");
        text->color = theme::kSuccess;
    } else if (owned) {
        text->text = engine.localization().translate("Owned");
        text->color = theme::kMutedText;
    } else {
        text->text = std::to_string(price);
        text->color = theme::kGoldText;
    }
    // A label on a strip of its own (the small swatches): the strip turns
    // green while the piece is worn, with the word in white, legible however
    // small a long word ("Angezogen") has to shrink.
    GameObject* holder = text->gameObject().parent();
    Image* face = holder ? holder->getComponent<Image>() : nullptr;
    if (face && holder != &gameObject()) {
        face->color = worn ? theme::kSuccess : kStrip;
        if (worn) text->color = theme::kText;
    }
    // On a light face (a white or yellow swatch) the state reads in dark ink.
    if (face && theme::isLightFace(face->color)) text->color = theme::kDarkInk;
}

PD_REFLECT(OutfitItemState) {
    r.field("category", &OutfitItemState::category)
        .field("index", &OutfitItemState::index)
        .field("price", &OutfitItemState::price)
        .field("label", &OutfitItemState::label)
        .method("Pick", &OutfitItemState::Pick);
}

}  // namespace pd
