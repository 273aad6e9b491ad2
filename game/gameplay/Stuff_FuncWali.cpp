/*
 * Forwards the button's item index and category to the current CharacterCustomization; while there
 * is no instance, a press does nothing.
 */
#include "game/gameplay/Stuff_FuncWali.h"

#include "engine/core/ReflectionBuilder.h"
#include "game/screens/CharacterCustomization.h"

namespace pd {

void Stuff_FuncWali::Stuff_Finaly() {
    if (CharacterCustomization::instance) CharacterCustomization::instance->Stuff_Fun(a, obj);
}

PD_REFLECT(Stuff_FuncWali) {
    r.field("a", &Stuff_FuncWali::a).field("obj", &Stuff_FuncWali::obj).method("Stuff_Finaly", &Stuff_FuncWali::Stuff_Finaly);
}

}  // namespace pd
